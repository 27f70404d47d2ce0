// The point curves: the picked point's place, the five values and the joins.
#include <gtest/gtest.h>

#include "core/state/shared_state.h"
#include "curves/chart/point_curves.h"
#include "tests/curves/chart/segments.h"
#include "tests/curves/curve_rows.h"

using namespace curves;
using curvetest::isDot;
using curvetest::ofCurve;

namespace {

// Builds one stored row dated 2024-month-day at hour:00. The four air values go into air[0..3] in
// the order inside temperature, outside temperature, inside humidity, outside humidity. The
// readings become a 512-slot raw blob whose unfilled slots read 32767. A different hour lets two
// rows share a day.
MeasurementRow row(int month, int day, std::vector<std::int16_t> readings, curvetest::Air a = {},
                   int hour = 8) {
    MeasurementRow r;
    r.testDate = QDateTime(QDate(2024, month, day), QTime(hour, 0));
    r.air[0] = a.in, r.air[1] = a.out, r.air[2] = a.inHum, r.air[3] = a.outHum;
    r.blob = curvetest::rawBlob(readings);
    return r;
}

// A month-mode input for May 2024. monthTestCount 99 keeps the month limit from cutting any of
// these tests' rows. slot chooses which reading of each row forms curve 2, the point curve; curves
// 0, 1, 3 and 4 are the air values.
PointCurveInput input(int mode, int slot = 0) {
    PointCurveInput in;
    in.curveMode = mode;
    in.houseName = QStringLiteral("1号仓");
    in.year = 2024, in.month = 5;
    in.monthTestCount = 99;
    in.point.slot = slot;
    return in;
}

}  // namespace

// A flat slot is ((row − 1) × ColCount + (col − 1)) × LayerCount + (layer − 1). Here that is ((1 ×
// 5) + 2) × 4 + 0 = 28.
TEST(PointCurves, PickedPointPlaceAndSlot) {
    core::resetShared();
    auto& s = core::shared();
    s.PickRow = 2, s.PickCol = 3, s.PickLayer = 1, s.ColCount = 5, s.RowCount = 4, s.LayerCount = 4;
    s.CableOrientation = 1;
    EXPECT_EQ(pickedPointOf(s).slot, 28);
    EXPECT_EQ(pickedPointOf(s).length, 2);  // a flat storehouse: its row, cable, layer
    EXPECT_EQ(pickedPointOf(s).width, 3);

    // The expected silo slot equals PickWidth × LayerCount: 2.75 × 4 = 11.
    s.CurHouseKind = 1;  // a silo: the clicked label (cable 2, depth 3)
    s.PickLength = 1, s.PickWidth = 2.75, s.PickDepth = 3;
    EXPECT_EQ(pickedPointOf(s).slot, 11);

    s.CurHouseKind = 1;
    s.RowCount = 8, s.ColCount = 6, s.PickLength = 2, s.PickWidth = 5, s.PickDepth = 12;
    // The length is mirrored as RowCount + 1 − length and the width as ColCount + 1 − width.
    // Orientation 1 keeps (2, 5), 2 mirrors the width (6 + 1 − 5 = 2), 3 mirrors both (8 + 1 − 2 =
    // 7), and 4 mirrors only the length.
    struct Case {
        int orientation;
        double l, w;
    } cases[] = {{1, 2, 5}, {2, 2, 2}, {3, 7, 2}, {4, 7, 5}};
    for (const auto& c : cases) {
        s.CableOrientation = std::uint8_t(c.orientation);
        const PickedPoint p = pickedPointOf(s);
        EXPECT_EQ(p.length, c.l) << c.orientation;
        EXPECT_EQ(p.width, c.w) << c.orientation;
    }
    // Orientation 3 gives length 7 and width 2, and the depth comes from PickDepth. The boxes pad
    // each number to two digits, and the caption joins the storehouse, year-month and the
    // (length,width,depth) triple.
    s.CableOrientation = 3;
    PointCurveInput in = input(4);
    in.point = pickedPointOf(s);
    core::Readings r{};
    const CurveDrawing d = drawPointCurves(in, {}, r);
    EXPECT_EQ(d.boxes[0], QStringLiteral("长: 07 点"));
    EXPECT_EQ(d.boxes[1], QStringLiteral("宽: 02 点"));
    EXPECT_EQ(d.boxes[2], QStringLiteral("深: 12 点"));
    EXPECT_EQ(d.caption, QStringLiteral("1号仓-2024-05 (7,2,12)"));
    EXPECT_EQ(d.title, QStringLiteral("1号仓—2024年5月仓房温度点变化曲线图"));
    // An empty period: texts, legend and boxes only.
    EXPECT_EQ(d.legend.size(), 5u);
    EXPECT_TRUE(d.segments.empty());
    EXPECT_TRUE(d.leaders.empty());
}

// On day 4 only the outside humidity holds a value: the reading is 32767 and the other air values
// are the invalid or not-measured marks. Slot 1 makes the 32767 and 215 readings curve 2.
// Temperatures map to Y = 7560 − 70 × degrees, so 21.5 gives 1505. Humidity maps to Y = 7560 − 35
// × percent: 66 gives 2310, and 65.3 gives 2285.5.
TEST(PointCurves, ValuesAndGapsForWhatWasNotStored) {
    core::Readings r{};
    const auto rows = {row(5, 4, {0, 32767}, {3276.7f, 3276.6f, 3276.7f, 65.3f}),
                       row(5, 6, {0, 215}, {21.5f, 5.0f, 50.0f, 66.0f})};
    const CurveDrawing d = drawPointCurves(input(4, 1), rows, r);
    // Day 4 has the outside humidity alone; day 6 starts the other curves.
    ASSERT_EQ(d.segments.size(), 6u);
    EXPECT_EQ(d.segments[0].curve, 4);
    // Month point curves: X0 + 180 × day.
    EXPECT_DOUBLE_EQ(d.segments[0].line.x2, kX0 + 720);
    EXPECT_DOUBLE_EQ(d.segments[0].line.y2, 5274);  // 65.3 %, 5274.5 to even
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(d.segments[size_t(1 + k)].curve, k);
        EXPECT_TRUE(isDot(d.segments[size_t(1 + k)])) << k;
    }
    EXPECT_DOUBLE_EQ(d.segments[1].line.y2, 7560 - 1505);
    EXPECT_DOUBLE_EQ(d.segments[3].line.y2, 7560 - 1505);  // the reading 215
    EXPECT_DOUBLE_EQ(d.segments[5].line.y1, 5274.5);       // a humidity start keeps its exact Y
    EXPECT_DOUBLE_EQ(d.segments[5].line.y2, 7560 - 2310);
    // The readings array passed in is written by the drawing, so afterwards it holds the last
    // drawn row.
    EXPECT_EQ(r[1], 215);  // the last row's readings stay behind
    // A curve with no value at all: its leader starts at 0, 0.
    const CurveDrawing none = drawPointCurves(input(4, 1), {*rows.begin()}, r);
    ASSERT_EQ(none.leaders.size(), 5u);
    EXPECT_DOUBLE_EQ(none.leaders[0].x1, 0);
    EXPECT_DOUBLE_EQ(none.leaders[4].x1, kX0 + 720);
    EXPECT_EQ(r[1], 32767);  // 5000 and above read as 32767
    // A value far outside the 16-bit range is placed, not wrapped.
    const CurveDrawing big = drawPointCurves(input(4, 0), {row(5, 1, {4900}, {600.0f})}, r);
    EXPECT_DOUBLE_EQ(big.segments[0].line.y2, 7560 - 42000);
}

// 35 rows cover days 1 to 18, two per day at 06:00 and 18:00. With five curves per row, 3 rows
// give 15 segments and 10 give 50. At 35 the point curve starts with one dot and joins every later
// row with a line.
TEST(PointCurves, MonthStopsAtMonthTestCountAndDrawsAllOtherwise) {
    std::vector<MeasurementRow> rows;
    for (int i = 0; i < 35; ++i)
        rows.push_back(row(5, 1 + i / 2, {std::int16_t(200 + i)}, {}, i % 2 ? 18 : 6));
    core::Readings r{};
    PointCurveInput in = input(4);
    in.monthTestCount = 3;
    EXPECT_EQ(drawPointCurves(in, rows, r).segments.size(), 15u);
    in.monthTestCount = 10;  // fewer than the rows
    EXPECT_EQ(drawPointCurves(in, rows, r).segments.size(), 50u);
    in.monthTestCount = 35;
    const CurveDrawing d = drawPointCurves(in, rows, r);
    const auto c = ofCurve(d, 2);
    ASSERT_EQ(c.size(), 35u);
    EXPECT_TRUE(isDot(c[0]));
    for (size_t i = 1; i < c.size(); ++i) EXPECT_FALSE(isDot(c[i])) << i;
}

// The year X is X0 + 510 × (month − 1) + 17 × day. So 31 January and 1 February both land on X0 +
// 527, and 2 April lands on X0 + 1530 + 34. With joining off, the first row of each month starts a
// new dot, even after an empty March; 3 April always joins 2 April.
TEST(PointCurves, YearPlacesAndJoins) {
    std::vector<MeasurementRow> rows = {row(1, 31, {100}), row(2, 1, {110}), row(4, 2, {120}),
                                        row(4, 3, {130})};
    core::Readings r{};
    for (bool join : {true, false}) {
        SCOPED_TRACE(join);
        PointCurveInput in = input(3);
        in.yearCurveJoin = join;
        const CurveDrawing d = drawPointCurves(in, rows, r);
        EXPECT_EQ(d.title, QStringLiteral("1号仓-2024年仓库温度点变化曲线图"));
        const auto c = ofCurve(d, 2);
        ASSERT_EQ(c.size(), 4u);
        EXPECT_DOUBLE_EQ(c[0].line.x2, kX0 + 527);
        EXPECT_DOUBLE_EQ(c[1].line.x2, kX0 + 527);
        EXPECT_DOUBLE_EQ(c[2].line.x2, kX0 + 1530 + 34);
        EXPECT_TRUE(isDot(c[0]));
        EXPECT_EQ(isDot(c[1]), !join);
        EXPECT_EQ(isDot(c[2]), !join);
        EXPECT_FALSE(isDot(c[3]));
        EXPECT_EQ(d.leaders.size(), 5u);
    }
}
