/*
 * Forwards the settings windows' switches to the main window's curve buttons and the measurement
 * window's remote and ventilation controls.
 */
#include "settings/widgets/main_window_link.h"

#include "core/windows/main_window.h"
#include "core/windows/measure_window.h"

namespace settings {

void pressCurveButton(int curveMode) {
    auto* m = core::windows::loadedMainWindow();
    if (!m) return;
    // Each of the three buttons is set, so only the one whose mode equals curveMode ends up
    // pressed. A mode that matches none releases all three.
    for (auto [key, mode] : {std::pair{"yd", 4}, {"nd", 3}, {"gw", 5}})
        m->checkButton(QString::fromLatin1(key), mode == curveMode);
}

void setRemoteMeasureButton(bool on) {
    core::windows::measureWindow().setRemoteMeasureEnabled(on);
}

void setVentilationButtons(bool on) {
    core::windows::measureWindow().setVentilationEnabled(on);
}

}  // namespace settings
