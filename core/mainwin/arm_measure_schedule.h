// The measuring schedule's timer: the main window's one-minute Timer2,
// switched by the schedule settings (see core/schedule/measure_schedule.h).
// No tick handling exists, so switching it has no further effect.
#pragma once

#include <QDateTime>

namespace core {

struct SharedState;

void ArmMeasureSchedule();
// The same for a given state and time (tests).
void ArmMeasureSchedule(const SharedState& s, const QDateTime& now);

}  // namespace core
