// The measuring schedule's timer: the main window's one-minute Timer2. No
// tick handling exists, so arming has no visible effect.
#pragma once

namespace core::windows {

void ArmMeasureSchedule();

}  // namespace core::windows
