/*
 * collectHighPoints scans a readings array over a grid of rows, cables and layers, with an
 * orientation and a silo flag, and keeps points at or above a threshold. It also reports whether
 * the grid ran past the readings. Readings are in tenths of a degree, and an invalid reading is
 * never listed. highPointText joins the formatted lines with CRLF and dash separators, and
 * highPointLine formats one point in 37 characters.
 */
#include "settings/alarms/high_point_list.h"

#include <gtest/gtest.h>

using namespace settings;

namespace {

// Every reading starts invalid, so only the points a test sets can be listed.
core::Readings invalidEverywhere() {
    core::Readings r;
    r.fill(core::kInvalidReading);
    return r;
}

// The index is 1-based, with layer varying fastest, then cable, then row. For example, (1,2,2)
// with 2 cables and 3 layers gives (0·2+1)·3+1 = 4.
int index(int row, int cable, int layer, int cols, int layers) {
    return ((row - 1) * cols + (cable - 1)) * layers + (layer - 1);
}

}  // namespace

// With a threshold of 30.0, four points qualify and 29.9 does not. The expected text fixes their
// order and separators exactly, and shows 30.0 written as "30".
TEST(HighPointList, WorkedExampleByteForByte) {
    core::Readings r = invalidEverywhere();
    r[index(1, 1, 1, 2, 3)] = 312;
    r[index(1, 2, 1, 2, 3)] = 300;
    r[index(1, 2, 2, 2, 3)] = 355;
    r[index(2, 2, 1, 2, 3)] = 301;
    r[index(2, 1, 3, 2, 3)] = 299;  // below the threshold
    const auto scan = collectHighPoints(r, {2, 2, 3, 1, false}, 20.0f + 10.0f);
    const QString d(42, QLatin1Char('-'));
    const QString expected =
        d + "\r\n" + d + "\r\n" + QStringLiteral("  35.5         (01,02,02)        第02层\r\n") +
        d + "\r\n" + d + "\r\n" + QStringLiteral("  30.1         (02,02,01)        第01层\r\n") +
        "\r\n" + QStringLiteral("  30           (01,02,01)        第01层\r\n") + "\r\n" +
        QStringLiteral("  31.2         (01,01,01)        第01层\r\n");
    EXPECT_EQ(highPointText(scan), expected);
    for (const HighPoint& p : scan.points) EXPECT_EQ(highPointLine(p).size(), 37);
}

// The single reading sits at index 0 of a 4 × 5 × 3 grid. Orientation 2 mirrors the cable to 5,
// orientation 3 mirrors both row and cable to (4,5), and orientation 4 mirrors the row to 4. The
// layer stays 1 throughout.
TEST(HighPointList, OrientationMirrorsRowAndCableNeverLayer) {
    struct Case {
        int orientation;
        int row, cable;
    } cases[] = {{1, 1, 1}, {2, 1, 5}, {3, 4, 5}, {4, 4, 1}};
    for (const Case& c : cases) {
        core::Readings r = invalidEverywhere();
        r[0] = 400;
        const auto scan = collectHighPoints(r, {4, 5, 3, c.orientation, false}, 30.0f);
        ASSERT_EQ(scan.points.size(), 1u) << c.orientation;
        EXPECT_EQ(scan.points[0].row, c.row) << c.orientation;
        EXPECT_EQ(scan.points[0].cable, c.cable) << c.orientation;
        EXPECT_EQ(scan.points[0].layer, 1) << c.orientation;
    }
}

// The threshold is inclusive: 300 at 30.0 is listed and 299 is not. At -1.0 all three set readings
// qualify, the -0.5 last.
TEST(HighPointList, ThresholdEdgesInvalidAndNegative) {
    core::Readings r = invalidEverywhere();
    r[0] = 300;  // at 30: listed
    r[1] = 299;  // a tenth below: not
    r[2] = -5;   // -0.5 at a threshold of -1
    const auto at30 = collectHighPoints(r, {1, 1, 3, 1, false}, 30.0f);
    ASSERT_EQ(at30.points.size(), 1u);
    EXPECT_EQ(at30.points[0].reading, 300);

    const auto negative = collectHighPoints(r, {1, 1, 3, 1, false}, -1.0f);
    ASSERT_EQ(negative.points.size(), 3u);  // 32767 never listed
    EXPECT_TRUE(highPointLine(negative.points[2]).startsWith(QStringLiteral("  -0.5 ")));

    // A threshold below every invalid reading still never lists 32767.
    const auto none = collectHighPoints(invalidEverywhere(), {2, 2, 3, 1, false}, -100.0f);
    EXPECT_TRUE(none.points.empty());
    EXPECT_EQ(highPointText(none), QString());
}

// Index 9 in a single cable of 12 layers is layer 10, written as "10".
TEST(HighPointList, LayersFromTenWrittenWithBothDigits) {
    core::Readings r = invalidEverywhere();
    r[9] = 350;  // row 1, cable 1, layer 10 of 12
    const auto scan = collectHighPoints(r, {1, 1, 12, 1, false}, 30.0f);
    ASSERT_EQ(scan.points.size(), 1u);
    EXPECT_TRUE(highPointLine(scan.points[0]).endsWith(QStringLiteral("(01,01,10)        第10层")));
}

// Index 4·5+3 = 23 is cable 6, layer 4 of the silo's 24 points. Index 30 lies past them.
TEST(HighPointList, SiloListsCablesAndLayersOfItsOwnPoints) {
    core::Readings r = invalidEverywhere();
    // A silo of size class 3, 6 cables of 4 points: 24 points, not 3 × 24.
    r[4 * 5 + 3] = 330;  // cable 6, layer 4
    r[30] = 400;         // beyond the silo's points: never visited
    const auto scan = collectHighPoints(r, {3, 6, 4, 3, true}, 30.0f);
    ASSERT_EQ(scan.points.size(), 1u);
    EXPECT_EQ(scan.points[0].row, 1);
    EXPECT_EQ(scan.points[0].cable, 6);
    EXPECT_EQ(scan.points[0].layer, 4);
}

// A 10 × 10 × 7 grid needs 700 points. The scan stops after index 600, still lists the reading
// there, and flags the rest as not listed. A 10 × 10 × 6 grid of 600 points is not truncated.
TEST(HighPointList, GridBeyondTheReadingsStopsAtIndex600AndSaysSo) {
    core::Readings r = invalidEverywhere();
    r[600] = 350;
    const auto scan = collectHighPoints(r, {10, 10, 7, 1, false}, 30.0f);  // 700 points
    EXPECT_TRUE(scan.truncated);
    ASSERT_EQ(scan.points.size(), 1u);
    EXPECT_TRUE(highPointText(scan).contains(QStringLiteral("其余测点未列出")));
    EXPECT_FALSE(collectHighPoints(r, {10, 10, 6, 1, false}, 30.0f).truncated);
}
