// The measuring schedule's rule: whether the main window's schedule timer
// runs, from the schedule settings and the time now.
#pragma once

#include <QDateTime>
#include <QString>

namespace core {

// ScheduleMode values.
enum ScheduleModes {
    kScheduleManual = 0,
    kScheduleRound = 1,
    kScheduleMonthly = 2,
    kScheduleWeekly = 3,
    kScheduleDaily = 4
};

enum class ScheduleTimer { Leave, On, Off };

// Monthly: on when today is day `day` of the month and the hour now is not
// past the hour of `time` ("hh:mm"). Weekly: the same with the weekday
// counted from Sunday = 1. Daily: on while the hour is not past it. Any
// other mode leaves the timer. A time without a readable hour keeps the
// timer off.
ScheduleTimer scheduleTimerFor(int mode, int day, const QString& time, const QDateTime& now);

// Sunday 1 to Saturday 7.
int weekdayFromSunday(const QDate& date);

}  // namespace core
