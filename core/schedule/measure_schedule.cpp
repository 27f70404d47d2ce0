/*
 * Decides whether the schedule timer runs, from the schedule mode, its day and its "hh:mm" time,
 * compared with the current date and hour.
 */
#include "core/schedule/measure_schedule.h"

#include <optional>

namespace core {

namespace {

// Reads the text before the first colon, or the whole text when there is no colon: "8:30" gives 8,
// " 7 " gives 7, "24:00" and "ab" give nothing.
std::optional<int> hourOf(const QString& time) {
    const QString t = time.trimmed();
    const int colon = t.indexOf(QLatin1Char(':'));
    bool ok = false;
    const int hour = (colon < 0 ? t : t.left(colon)).toInt(&ok);
    if (!ok || hour < 0 || hour > 23) return std::nullopt;
    return hour;
}

}  // namespace

int weekdayFromSunday(const QDate& date) {
    // The remainder makes Sunday 0, so Sunday is 1, Monday 2 and Saturday 7.
    return date.dayOfWeek() % 7 + 1;  // Qt: Monday 1 … Sunday 7
}

ScheduleTimer scheduleTimerFor(int mode, int day, const QString& time, const QDateTime& now) {
    bool dayMatches = true;
    switch (mode) {
        case kScheduleMonthly:
            dayMatches = now.date().day() == day;
            break;
        case kScheduleWeekly:
            dayMatches = weekdayFromSunday(now.date()) == day;
            break;
        case kScheduleDaily:
            break;
        default:
            return ScheduleTimer::Leave;
    }
    const auto hour = hourOf(time);
    // Only the hour counts. With a daily "14:00" the timer is on at 14:59 (14 <= 14) and off at
    // 15:00.
    return dayMatches && hour && now.time().hour() <= *hour ? ScheduleTimer::On
                                                            : ScheduleTimer::Off;
}

}  // namespace core
