/*
 * Checks two date-picker helpers: how many days a month has, from year and month texts, and how
 * the year, month and day boxes become a zero-padded date text or nothing.
 */
#include <gtest/gtest.h>

#include "config/grain/date_pick.h"

namespace {

TEST(DatePick, MonthLengthsByTheLeapRule) {
    struct Case {
        const char *year, *month;
        int days;
    } cases[] = {{"2000", "2", 29}, {"2024", "2", 29},  {"1900", "2", 28},
                 {"2100", "2", 28}, {"2023", "2", 28},  {"2023", "1", 31},
                 {"2023", "4", 30}, {"2023", "12", 31}, {"abc", "2", 31}};
    // Century years follow the 400 rule, so 2000 is a leap year and 1900 and 2100 are not; a year
    // that does not parse, "abc", gives February 31 days.
    for (const Case& c : cases)
        EXPECT_EQ(
            config::grain::daysInMonth(QString::fromLatin1(c.year), QString::fromLatin1(c.month)),
            c.days)
            << c.year << "-" << c.month;
}

TEST(DatePick, TheTextsGiveADateOrNothing) {
    EXPECT_EQ(config::grain::pickedDateText("2024", "5", "1"), QStringLiteral("2024-05-01"));
    EXPECT_EQ(config::grain::pickedDateText(" 2024", "12", "31"), QStringLiteral("2024-12-31"));
    // February 29 of a common year and month 13 give nothing, as does a year written in Chinese
    // numerals; a leading space on the year is accepted.
    EXPECT_FALSE(config::grain::pickedDateText("2023", "2", "29"));
    EXPECT_FALSE(config::grain::pickedDateText("2023", "13", "1"));
    EXPECT_FALSE(config::grain::pickedDateText("二〇二四", "5", "1"));
}

}  // namespace
