/*
 * Tests cengwd1 and SideSectionStats, which write a section's highest, lowest and average captions
 * into host.labels[0..2] and may restart the blink timer through host. The first argument chooses
 * the section relative to d.SliceCursor or d.SideCursor, and neither cursor is moved. Readings of
 * 32767 are skipped, and rows past the SectionSums table get no average.
 */
#include <gtest/gtest.h>

#include "display/sections/section_stats.h"
#include "tests/display/display_fixture.h"

using namespace display;

namespace {

using SectionStats = FlatStore;

TEST_F(SectionStats, CaptionsOfASlice) {
    struct Case {
        const char* what;
        std::vector<int> readings;  // slice 0 of a 1-row, 2-cable, 3-layer store
        QString highest, lowest, average;
    };
    const QString bad = QStringLiteral("无效");
    // The average divides by the count of non-zero readings, so 0, 0, 50 averages 5.0. A sum of
    // zero yields 无效. An average halfway between tenths goes to the even one: 234.5 gives 234 and
    // 235.5 gives 236. The highest is 无效 when everything is at or below −200 tenths, and the
    // lowest is 无效 when everything is at or above 500.
    const Case cases[] = {
        {"all invalid", {32767, 32767, 32767}, bad, bad, bad},
        {"zeros take part in the extremes only", {0, 0, 50}, "5.0", "0.0", "5.0"},
        {"a zero sum has no average", {20, -20, 32767}, "2.0", "-2.0", bad},
        {"all at or below -20.0", {-200, -250, 32767}, bad, "-25.0", "-22.5"},
        {"all at or above 50.0", {500, 520, 32767}, "52.0", bad, "51.0"},
        {"234.5 rounds to 234", {234, 235, 32767}, "23.5", "23.4", "23.4"},
        {"235.5 rounds to 236", {235, 236, 32767}, "23.6", "23.5", "23.6"},
    };
    grid(1, 2, 3);
    for (const Case& c : cases) {
        // Each case overwrites the same three points of slice 0, so the cases do not leak into
        // each other.
        for (int l = 0; l < 3; ++l) put(0, 0, l, c.readings[static_cast<size_t>(l)]);
        host.labels.clear();
        cengwd1(8, s, d, host);
        EXPECT_EQ(host.labels[0], c.highest) << c.what;
        EXPECT_EQ(host.labels[1], c.lowest) << c.what;
        EXPECT_EQ(host.labels[2], c.average) << c.what;
    }
}

// A side section holding only invalid points leaves the timer alone. One with a reading starts it
// at the current interval. cengwd1(9) starts it too, but switches host and d.Timer1Interval to the
// slow interval.
TEST_F(SectionStats, BlinkIntervalTurnsSlowForGoodAfterASlice) {
    grid(2, 2, 2);
    put(1, 1, 0, 215);
    host.interval = kBlinkMs;
    SideSectionStats(14, s, d, host);  // row 0 has no reading: timer untouched
    EXPECT_FALSE(host.timer);
    d.SideCursor = 1;
    SideSectionStats(14, s, d, host);  // row 1
    EXPECT_TRUE(host.timer);
    EXPECT_EQ(host.interval, kBlinkMs);
    host.timer = false;
    cengwd1(9, s, d, host);
    EXPECT_TRUE(host.timer);
    EXPECT_EQ(host.interval, kSlowBlinkMs);
    EXPECT_EQ(d.Timer1Interval, kSlowBlinkMs);
}

TEST_F(SectionStats, SectionsFollowTheCursorWithoutMovingIt) {
    grid(10, 3, 1);
    // Slice c holds 100 × (c + 1) tenths, so the slice shown can be read off its highest caption.
    for (int c = 0; c < 3; ++c) put(0, c, 0, 100 * (c + 1));
    const char* expected[] = {"10.0", "20.0", "30.0"};
    d.SliceCursor = 2;
    cengwd1(13, s, d, host);
    EXPECT_EQ(host.labels[0], expected[2]);
    EXPECT_EQ(d.SliceCursor, 2);
    cengwd1(12, s, d, host);  // the slice before the cursor
    EXPECT_EQ(host.labels[0], expected[1]);

    // The cursor is left at 8 while the store shrinks to 5 rows. The only reading, 77 in row 0,
    // still appears.
    grid(5, 1, 1);  // the side cursor of a 10-row store meets a 5-row one
    put(0, 0, 0, 77);
    d.SideCursor = 8;
    SideSectionStats(14, s, d, host);
    EXPECT_EQ(host.labels[0], QStringLiteral("7.7"));
}

// SectionSums has entries up to index 15. Row 17 (cursor 16) reads 116 tenths for both extremes
// but has no average, while row 16 keeps 115 as its sum and average.
TEST_F(SectionStats, RowsBeyondTheSumTableHaveNoAverage) {
    grid(20, 1, 1);
    for (int r = 0; r < 20; ++r) put(r, 0, 0, 100 + r);
    d.SideCursor = 16;  // row 17
    SideSectionStats(14, s, d, host);
    EXPECT_EQ(host.labels[0], QStringLiteral("11.6"));
    EXPECT_EQ(host.labels[1], QStringLiteral("11.6"));
    EXPECT_EQ(host.labels[2], QStringLiteral("无效"));
    d.SideCursor = 15;  // row 16 still has its entry
    SideSectionStats(14, s, d, host);
    EXPECT_EQ(host.labels[2], QStringLiteral("11.5"));
    EXPECT_EQ(d.SectionSums[15], 115);
}

}  // namespace
