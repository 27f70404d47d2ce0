/*
 * Switches the main window's Timer2 from the schedule settings and the current time; nothing
 * happens before the main window is loaded, and a Leave verdict keeps the timer as it is.
 */
#include "core/mainwin/arm_measure_schedule.h"

#include "core/core_windows.h"
#include "core/schedule/measure_schedule.h"
#include "core/state/shared_state.h"

namespace core {

void ArmMeasureSchedule() {
    ArmMeasureSchedule(shared(), QDateTime::currentDateTime());
}

void ArmMeasureSchedule(const SharedState& s, const QDateTime& now) {
    if (!forms::Form1Loaded()) return;
    auto& t = forms::Form1().Timer2;
    switch (scheduleTimerFor(s.ScheduleMode, s.ScheduleDay, s.ScheduleTime, now)) {
        case ScheduleTimer::On:
            t.start();
            break;
        case ScheduleTimer::Off:
            t.stop();
            break;
        case ScheduleTimer::Leave:
            break;
    }
}

}  // namespace core
