// The layer curves' texts and segments from hand-made tables.
#include <gtest/gtest.h>

#include "curves/chart/layer_curves.h"
#include "tests/curves/chart/segments.h"

using namespace curves;
using curvetest::isDot;
using curvetest::ofCurve;

namespace {

// Every curve of the entry takes value except the second air reading, which is 10 higher; it
// carries two layers.
CurveEntry entry(int day, float value) {
    CurveEntry e;
    e.day = day;
    e.air = {value, value + 10, value, value};
    e.grain = value;
    e.layers = {value, value};
    return e;
}

}  // namespace

TEST(LayerCurves, MonthCaptionTitleAndTheEntriesLoaded) {
    CurveTables t;
    // Three loaded entries although MonthTestCount may say more.
    t.months[5] = {entry(3, 100), entry(3, 200), entry(10, 150)};
    // Two layers plus five fixed curves give seven legend entries, and each curve gets one segment
    // per loaded entry, hence 7 × 3.
    const CurveDrawing d = drawLayerCurves({1, QStringLiteral("1号仓"), 2024, 5, 2, false}, t);
    EXPECT_EQ(d.caption, QStringLiteral(" 1号仓-2024-05"));
    EXPECT_EQ(d.title, QStringLiteral("1号仓-2024年5月层仓温变化曲线图"));
    ASSERT_EQ(d.legend.size(), 7u);
    ASSERT_EQ(d.segments.size(), 7u * 3);
    ASSERT_EQ(d.leaders.size(), 7u);
    const auto c0 = ofCurve(d, 0);
    EXPECT_TRUE(isDot(c0[0]));
    // Day 3 lies at 3 × 180 = 540, and a value of 100 at 7 per unit lies 700 above the baseline
    // 7560.
    EXPECT_DOUBLE_EQ(c0[0].line.x2, kX0 + 540);
    EXPECT_DOUBLE_EQ(c0[0].line.y2, 7560 - 700);
    // Two on one day: straight up.
    EXPECT_DOUBLE_EQ(c0[1].line.x1, c0[1].line.x2);
    EXPECT_DOUBLE_EQ(c0[1].line.y2, 7560 - 1400);
    EXPECT_DOUBLE_EQ(c0[2].line.x2, kX0 + 1800);
    // Humidity at half the scale; every segment in its curve's legend colour.
    EXPECT_DOUBLE_EQ(ofCurve(d, 2)[0].line.y2, 7560 - 350);
    for (const auto& s : d.segments) EXPECT_EQ(s.colour, d.legend[size_t(s.curve)].colour);
    // The leader runs from the last point to the button's left edge at mid height.
    EXPECT_DOUBLE_EQ(d.leaders[0].x1, kX0 + 1800);
    EXPECT_DOUBLE_EQ(d.leaders[0].x2, 9360);
    // 187.5 is half of 375, so the first legend button is 375 high from its top at 4320.
    EXPECT_DOUBLE_EQ(d.leaders[0].y2, 4320 + 187.5);
}

TEST(LayerCurves, YearJoinAcrossAGapOrMonthByMonth) {
    CurveTables t;
    t.months[1] = {entry(10, 100), entry(31, 110)};
    t.months[3] = {entry(1, 120), entry(2, 130)};
    for (bool join : {true, false}) {
        SCOPED_TRACE(join);
        // Days are 17 apart on the year axis; February has no entries, leaving a gap between
        // January and March.
        const CurveDrawing d = drawLayerCurves({2, QStringLiteral("1号仓"), 2024, 1, 2, join}, t);
        EXPECT_EQ(d.caption, QStringLiteral("1号仓-2024年度"));
        EXPECT_EQ(d.title, QStringLiteral("1号仓-2024年度仓温变化曲线图"));
        const auto c = ofCurve(d, 4);
        ASSERT_EQ(c.size(), 4u);
        EXPECT_DOUBLE_EQ(c[1].line.x2, kX0 + 17 * 31);
        // March 1 of leap 2024 is day 61: 61 × 17 = 1037 = 1020 + 17.
        EXPECT_DOUBLE_EQ(c[2].line.x2, kX0 + 1020 + 17);
        EXPECT_TRUE(isDot(c[0]));
        // Without join the first March segment starts afresh as a dot.
        EXPECT_EQ(isDot(c[2]), !join);
        if (join) {
            EXPECT_DOUBLE_EQ(c[2].line.x1, kX0 + 17 * 31);  // January's last point
        }
    }
}

TEST(LayerCurves, QuarterOfSeptember) {
    CurveTables t;
    t.months[6] = {entry(30, 100)};  // outside the quarter
    t.months[7] = {entry(1, 100)};
    t.months[9] = {entry(1, 100), entry(30, 100)};
    // Mode 5 draws the quarter holding month 9, so June's entry is dropped and three points
    // remain.
    const CurveDrawing d = drawLayerCurves({5, QStringLiteral("2号仓"), 2024, 9, 0, false}, t);
    EXPECT_EQ(d.title, QStringLiteral("2号仓-2024年度第三季度仓温变化曲线图"));
    ASSERT_TRUE(d.relabelQuarter);
    // The quarter axis's two month labels are renamed to the quarter's last two months.
    EXPECT_EQ(d.quarterLabels[0], QStringLiteral("8月"));
    EXPECT_EQ(d.quarterLabels[1], QStringLiteral("9月"));
    const auto c = ofCurve(d, 0);
    ASSERT_EQ(c.size(), 3u);
    // A day is 67.5 wide and a month 2025, thirty days' worth: September 1 lands at 2 × 2025 +
    // 67.5, September 30 at 4050 + 30 × 67.5.
    EXPECT_DOUBLE_EQ(c[0].line.x2, kX0 + 67.5);
    EXPECT_DOUBLE_EQ(c[1].line.x2, kX0 + 4050 + 67.5);
    EXPECT_DOUBLE_EQ(c[2].line.x2, kX0 + 4050 + 2025);
}

TEST(LayerCurves, ManyLayersKeepOneColourPerCurve) {
    CurveTables t;
    CurveEntry e = entry(1, 100);
    e.layers.assign(10, 100);
    t.months[2] = {e};
    const CurveDrawing d = drawLayerCurves({1, QStringLiteral("3号仓"), 2024, 2, 10, false}, t);
    // Ten layers plus five fixed curves make 15 entries, the last at 4320 + 14 × 400 = 9920.
    ASSERT_EQ(d.legend.size(), 15u);
    EXPECT_EQ(d.segments.back().curve, 14);
    EXPECT_EQ(d.legend[14].top, 4320 + 400 * 14);
}
