#include "core/mainwin/arm_measure_schedule.h"

#include "core/core_windows.h"

namespace core::windows {

void ArmMeasureSchedule() {
    if (!forms::Form1Loaded()) return;
    auto& t = forms::Form1().Timer2;
    t.setInterval(60000);
    t.start();
}

}  // namespace core::windows
