/*
 * Tests the reading formatters and the reading colour and verdict rules the text views use.
 * numberText drops the leading zero of a fraction, singleText prints a float without binary noise,
 * tenthsText turns integer tenths into one decimal and withLeadingZero puts the zero back.
 * readingColour maps a reading in tenths through a ColourRule to a colour or to none. verdictText
 * compares a reading against an alarm figure plus a margin.
 */
#include <gtest/gtest.h>

#include "display/sections/reading_text.h"

using namespace display;

namespace {

TEST(ReadingText, NumberTextsOfTheStation) {
    EXPECT_EQ(numberText(0.5), QStringLiteral(".5"));
    EXPECT_EQ(numberText(-0.5), QStringLiteral("-.5"));
    EXPECT_EQ(numberText(25), QStringLiteral("25"));
    EXPECT_EQ(numberText(0), QStringLiteral("0"));
    EXPECT_EQ(numberText(123 / 10.0), QStringLiteral("12.3"));
    EXPECT_EQ(singleText(23.5f), QStringLiteral("23.5"));
    EXPECT_EQ(singleText(24.0f), QStringLiteral("24"));
    EXPECT_EQ(singleText(-3.25f), QStringLiteral("-3.25"));
    EXPECT_EQ(singleText(61.3f), QStringLiteral("61.3"));  // no float noise
    EXPECT_EQ(tenthsText(230), QStringLiteral("23.0"));
    EXPECT_EQ(tenthsText(-5), QStringLiteral("-.5"));
    EXPECT_EQ(withLeadingZero(QStringLiteral("-.5")), QStringLiteral("-0.5"));
    EXPECT_EQ(withLeadingZero(QStringLiteral(".5")), QStringLiteral("0.5"));
    EXPECT_EQ(withLeadingZero(QStringLiteral("-5.0")), QStringLiteral("-5.0"));
}

// With thresholds 20 and 30 and third field 0, a reading of at most 200 tenths is green, 201 to
// 299 is yellow and 300 or more is red. Third field 2 gives no colour at all.
TEST(ReadingText, PlainColoursIncludeTheLowBoundInGreenAndTheHighInRed) {
    const ColourRule plain{20, 30, 0};
    EXPECT_EQ(readingColour(200, plain), QColor(0, 255, 0));
    EXPECT_EQ(readingColour(201, plain), QColor(255, 255, 0));
    EXPECT_EQ(readingColour(299, plain), QColor(255, 255, 0));
    EXPECT_EQ(readingColour(300, plain), QColor(255, 0, 0));
    EXPECT_EQ(readingColour(-100, plain), QColor(0, 255, 0));
    EXPECT_FALSE(readingColour(250, ColourRule{20, 30, 2}).has_value());
}

// Under rule 1 with thresholds 15 and 30, red rises from 0 at 71 tenths to 255 at 150. Above 150,
// green falls from 255 to the cap at 300 and keeps falling to 0 by 600. Blue stays 55 in every
// case.
TEST(ReadingText, GradientFollowsTheThresholdsAndCaps) {
    struct Case {
        int v, cap;
        QColor colour;
    };
    const Case cases[] = {
        {150, 140, {255, 255, 55}}, {100, 140, {114, 255, 55}}, {72, 140, {35, 255, 55}},
        {71, 140, {0, 255, 55}},    {200, 140, {255, 231, 55}}, {299, 140, {255, 185, 55}},
        {300, 140, {255, 140, 55}}, {350, 140, {255, 112, 55}}, {600, 140, {255, 0, 55}},
        {300, 160, {255, 160, 55}}, {350, 160, {255, 132, 55}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(readingColour(c.v, ColourRule{15, 30, 1, c.cap}), c.colour)
            << c.v << " cap " << c.cap;
    // LowPoint 20, HighPoint 30: 100 is full green, 300 the cap.
    EXPECT_EQ(readingColour(100, ColourRule{20, 30, 1, 140}), QColor(0, 255, 55));
}

// The verdict turns to 待查 only at alarm level 2 and only when the reading reaches (figure +
// margin) × 10 tenths. For example, (25 + 10) × 10 = 350, so 349 stays 正常. With figure −10 and
// margin 0.5 the bound is −95.
TEST(ReadingText, VerdictNeedsTheAlarmLevelAndTheMargin) {
    EXPECT_EQ(verdictText(350, 2, 25, 10.0f), QStringLiteral("待查"));
    EXPECT_EQ(verdictText(349, 2, 25, 10.0f), QStringLiteral("正常"));
    EXPECT_EQ(verdictText(350, 1, 25, 10.0f), QStringLiteral("正常"));
    EXPECT_EQ(verdictText(-100, 2, -10, 0.5f), QStringLiteral("正常"));
    EXPECT_EQ(verdictText(-95, 2, -10, 0.5f), QStringLiteral("待查"));
}

}  // namespace
