/*
 * Lets the settings code reach the main window's curve buttons and the measuring window's remote
 * and ventilation items.
 */
#include "settings/windows/main_window_link.h"

#include "core/core_windows.h"
#include "core/mainwin/Form1.h"
#include "measure/measure_windows.h"
#include "measure/windows/Formjc.h"

namespace settings {

void pressCurveButton(int curveMode) {
    // Does nothing while the main window is not loaded.
    if (!core::forms::Form1Loaded()) return;
    auto& f = core::forms::Form1();
    // Checks the one action whose mode matches and unchecks the others. For example, curveMode 3
    // checks "nd" and unchecks "yd" and "gw". A mode outside 3 to 5 unchecks all three.
    for (auto [key, mode] : {std::pair{"yd", 4}, {"nd", 3}, {"gw", 5}})
        if (QAction* a = f.button(QString::fromLatin1(key))) a->setChecked(mode == curveMode);
}

void setRemoteMeasureButton(bool on) {
    auto& w = measure::forms::Formjc();
    w.setItemEnabled(w.sysyuanc, on);
}

void setVentilationButtons(bool on) {
    auto& w = measure::forms::Formjc();
    w.setItemEnabled(w.ComTF, on);
    w.setItemEnabled(w.CommandTFJ, on);
}

}  // namespace settings
