#include "settings/windows/main_window_link.h"

#include "core/windows/Form1.h"
#include "core/windows/forms.h"
#include "measure/window/Formjc.h"
#include "measure/window/formjc_access.h"

namespace settings {

void pressCurveButton(int curveMode) {
    if (!core::forms::Form1Loaded()) return;
    auto& f = core::forms::Form1();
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
