// The schedule timer's rule for each schedule mode.
#include <gtest/gtest.h>

#include "core/schedule/measure_schedule.h"

using core::ScheduleTimer;

TEST(MeasureSchedule, ModeDayAndHourSwitchTheTimer) {
    // 2024-08-14 is a Wednesday: weekday 4 counted from Sunday.
    const QDateTime wed10(QDate(2024, 8, 14), QTime(10, 59));
    const QDateTime wed11(QDate(2024, 8, 14), QTime(11, 0));
    const QDateTime sun(QDate(2024, 8, 18), QTime(6, 0));
    struct Case {
        int mode, day;
        const char* time;
        QDateTime now;
        ScheduleTimer want;
    };
    const Case cases[] = {
        {2, 14, "10:30", wed10, ScheduleTimer::On},   // same hour counts
        {2, 14, "10:30", wed11, ScheduleTimer::Off},  // hour past
        {2, 15, "23:00", wed10, ScheduleTimer::Off},  // another day of the month
        {3, 4, "12:00", wed10, ScheduleTimer::On},
        {3, 3, "12:00", wed10, ScheduleTimer::Off},  // Tuesday
        {3, 1, "07:00", sun, ScheduleTimer::On},     // Sunday is 1
        {3, 7, "07:00", sun, ScheduleTimer::Off},
        {4, 0, "10:00", wed10, ScheduleTimer::On},  // daily ignores the day
        {4, 0, "9:45", wed10, ScheduleTimer::Off},
        {4, 0, "", wed10, ScheduleTimer::Off},  // no hour to test
        {4, 0, "xx:00", wed10, ScheduleTimer::Off},
        {0, 14, "23:00", wed10, ScheduleTimer::Leave},
        {1, 14, "23:00", wed10, ScheduleTimer::Leave},
        {9, 14, "23:00", wed10, ScheduleTimer::Leave},
    };
    for (const Case& c : cases)
        EXPECT_EQ(core::scheduleTimerFor(c.mode, c.day, QString::fromLatin1(c.time), c.now), c.want)
            << c.mode << " " << c.day << " " << c.time << " " << c.now.toString().toStdString();
}
