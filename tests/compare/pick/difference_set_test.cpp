// The difference set on a real station file: the decode of both rows, the
// difference rule, a time without a row and the shown readings put back.
#include <gtest/gtest.h>

#include "compare/pick/difference_set.h"
#include "core/lookups/test_time.h"
#include "core/state/shown_measurement.h"
#include "tests/reports/report_station.h"

namespace {

using reporttest::ReportStation;

// diffOf gives first minus second, with 32767 as the invalid mark whenever either side is 32767 or
// the result falls outside 16 bits. For example, 4999 - (-27768) is exactly 32767 and so reads as
// invalid. By contrast, -27769 - 4999 = -32768 still fits.
TEST(DiffOf, InvalidEitherSideAndOverflowGiveInvalid) {
    const struct {
        int first, second, diff;
    } cases[] = {
        {253, 248, 5},          {248, 253, -5},        {0, 0, 0},
        {32767, -5, 32767},     {-5, 32767, 32767},    {32767, 32767, 32767},
        {4999, -27767, 32766},  {4999, -27768, 32767},  // 32767 would read as invalid
        {-27769, 4999, -32768}, {-32768, 4999, 32767},  // below -32768: no 16-bit value
    };
    for (const auto& c : cases)
        EXPECT_EQ(compare::diffOf(c.first, c.second), c.diff) << c.first << " - " << c.second;
}

// Both times are written in the display form with 年月日, while measurements are stored with dashes.
// t1 and t2 name storehouse 1's two rows.
struct DifferenceSet : ::testing::Test {
    ReportStation st;
    compare::CompareState c;
    const QString t1 = QStringLiteral("2024年05月03日 08:00:00");
    const QString t2 = QStringLiteral("2024年05月01日 08:00:00");

    void SetUp() override {
        st.house(1, 3, 4, 4);
        st.house(2, 3, 4, 4);
        st.addHouses();
        // Point 3 holds 0x1388 at time 1: read as 32767.
        st.measurement(1, "2024-05-03 08:00:00", {{0, 253}, {2, 100}, {3, 5000}, {4, 0}});
        // Time 1 lacks point 1 and time 2 lacks point 2, so each is invalid on one side only.
        // Point 5 is in neither row, so every one of its values reads 32767.
        st.measurement(1, "2024-05-01 08:00:00", {{0, 248}, {1, -5}, {3, 100}, {4, 0}});
        // This row is storehouse 2's, at a time storehouse 1 has no row for; the no-row test uses
        // it.
        st.measurement(2, "2024-05-02 08:00:00", {{0, 1}});
        st.open();
        st.s.CurHouseNo = 1;
        st.s.CurHouseName = QStringLiteral("1号仓");
        st.s.CurTestTime = t1;
        // The value 77 marks the readings on show, so a test can tell whether they were
        // overwritten or put back.
        st.s.PointTemps.fill(77);  // the shown measurement
    }
};

TEST_F(DifferenceSet, ConfirmDecodesBothRowsAndLeavesTheSecondInPointTemps) {
    st.s.MainViewState = 2;  // the main window shows its measurement
    ASSERT_EQ(compare::confirmComparison(t1, t2, st.s, c), compare::ConfirmResult::Accepted);
    EXPECT_EQ(st.s.CompareTime1, t1);
    EXPECT_EQ(st.s.CompareTime2, t2);
    EXPECT_EQ(st.s.MainViewState, 2) << "no redraw of the borrowed readings";
    EXPECT_EQ(core::readingsTestTime(st.s), t2) << "what counts PointTemps names its time";
    // DiffTemps must hold at least 601 slots, one for each point index up to 600.
    ASSERT_GE(st.s.DiffTemps.size(), 601u);
    const struct {
        int point, first, second, diff;
    } points[] = {
        {0, 253, 248, 5},       {1, 32767, -5, 32767}, {2, 100, 32767, 32767},
        {3, 32767, 100, 32767}, {4, 0, 0, 0},          {5, 32767, 32767, 32767},
    };
    for (const auto& p : points) {
        EXPECT_EQ(st.s.CompareTemps1[p.point], p.first) << p.point;
        EXPECT_EQ(st.s.CompareTemps2[p.point], p.second) << p.point;
        EXPECT_EQ(st.s.DiffTemps[p.point], p.diff) << p.point;
        // While the comparison is open, PointTemps holds the second measurement's readings, not
        // the 77s.
        EXPECT_EQ(st.s.PointTemps[p.point], p.second) << p.point;
    }
    // endComparison puts the 77s back in every slot, clears holdingShown, sets MainViewState to 1
    // and returns the readings time to t1.
    compare::endComparison(st.s, c);
    EXPECT_EQ(st.s.PointTemps[0], 77);
    EXPECT_EQ(st.s.PointTemps[600], 77);
    EXPECT_FALSE(c.holdingShown);
    EXPECT_EQ(st.s.MainViewState, 1) << "the main window redraws its own readings";
    EXPECT_EQ(core::readingsTestTime(st.s), t1);
}

TEST_F(DifferenceSet, OnlyTheFirstUnitPointsSlotsAreWritten) {
    // With UnitPoints at 256, only slots 0 to 255 are computed. The 9s from slot 256 to 600 show
    // that nothing past them is touched.
    st.s.UnitPoints = 256;
    st.s.DiffTemps.assign(601, 9);
    ASSERT_EQ(compare::confirmComparison(t1, t2, st.s, c), compare::ConfirmResult::Accepted);
    EXPECT_EQ(st.s.DiffTemps[0], 5);
    EXPECT_EQ(st.s.DiffTemps[255], 32767);
    EXPECT_EQ(st.s.DiffTemps[256], 9);
    EXPECT_EQ(st.s.DiffTemps[600], 9);
}

TEST_F(DifferenceSet, ATimeWithoutARowComputesNothing) {
    // An accepted comparison first fills DiffTemps, so that each refusal below can be checked
    // against what it left behind.
    ASSERT_EQ(compare::confirmComparison(t1, t2, st.s, c), compare::ConfirmResult::Accepted);
    compare::endComparison(st.s, c);
    const auto diffs = st.s.DiffTemps;
    const struct {
        const char* what;
        QString time;
    } cases[] = {
        {"no row at that time", QStringLiteral("2024年05月02日 08:00:00")},  // storehouse 2's
        {"typed text", QStringLiteral("昨天")},
        {"empty", QString()},
    };
    for (const auto& k : cases) {
        for (bool second : {false, true}) {
            // Each bad time is tried both as the first and as the second choice.
            const QString a = second ? t1 : k.time, b = second ? k.time : t2;
            EXPECT_EQ(compare::confirmComparison(a, b, st.s, c), compare::ConfirmResult::NoRow)
                << k.what;
            // A refusal changes nothing: DiffTemps, the shown readings and the earlier
            // CompareTime2 all stay as they were.
            EXPECT_EQ(st.s.DiffTemps, diffs) << k.what;
            EXPECT_EQ(st.s.PointTemps[0], 77) << k.what;
            EXPECT_EQ(st.s.CompareTime2, t2) << k.what;
            EXPECT_FALSE(c.holdingShown) << k.what;
        }
    }
}

// A readings record that holds none of the grid's points is refused by
// name, either time, and nothing is compared: never a difference made of it.
TEST_F(DifferenceSet, ARecordWithoutTheGridsReadingsIsRefused) {
    st.s.RowCount = 3;
    st.s.ColCount = 4;
    st.s.LayerCount = 4;
    st.s.DiffTemps.assign(601, 9);
    // The record is spoiled in two ways, as a two-byte blob and as a null, and each in turn at
    // both times.
    for (const QVariant& spoiled : {QVariant(QByteArray("\x00\xff", 2)), QVariant()}) {
        for (const QString& time : {t1, t2}) {
            SCOPED_TRACE(time.toStdString());
            st.station.exec(
                QStringLiteral("UPDATE TestData SET TemperatureSet = ? WHERE TestDate = ?"),
                {spoiled, db::toDbDate(core::parseTestTime(time))});
            QString refusal;
            // The refusal comes before anything is written, so DiffTemps keeps all its 9s and
            // PointTemps its 77s.
            EXPECT_EQ(compare::confirmComparison(t1, t2, st.s, c, &refusal),
                      compare::ConfirmResult::Refused);
            EXPECT_TRUE(refusal.startsWith(QStringLiteral("仓房“1号仓”") + time +
                                           QStringLiteral("检测的“测温点温度”（表TestData的"
                                                          "TemperatureSet列）")))
                << refusal.toStdString();
            EXPECT_TRUE(refusal.contains(QStringLiteral("96到1203个字节")))
                << refusal.toStdString();
            EXPECT_EQ(st.s.DiffTemps, std::vector<std::int16_t>(601, 9));
            EXPECT_EQ(st.s.PointTemps[0], 77);
            EXPECT_FALSE(c.holdingShown);
            // The row is restored as a 1024-byte zero blob so that each pass spoils only one time.
            // The accepted call at the end shows that a restored row is taken again.
            st.station.exec(
                QStringLiteral(
                    "UPDATE TestData SET TemperatureSet = zeroblob(1024) WHERE TestDate = ?"),
                {db::toDbDate(core::parseTestTime(time))});
        }
    }
    EXPECT_EQ(compare::confirmComparison(t1, t2, st.s, c), compare::ConfirmResult::Accepted);
}

TEST_F(DifferenceSet, AMeasurementChosenDuringTheComparisonKeepsItsReadings) {
    ASSERT_EQ(compare::confirmComparison(t1, t2, st.s, c), compare::ConfirmResult::Accepted);
    // The chooser shows another measurement while the difference window is open.
    st.s.CurHouseNo = 2;
    st.s.CurTestTime = QStringLiteral("2024年05月02日 08:00:00");
    st.s.PointTemps.fill(55);
    compare::endComparison(st.s, c);
    // Because the shown measurement changed, endComparison leaves the 55s instead of writing the
    // 77s over them.
    EXPECT_EQ(st.s.PointTemps[0], 55);
    EXPECT_FALSE(c.holdingShown);
}

TEST_F(DifferenceSet, ASecondComparisonOfTheSameShownMeasurementKeepsItsReadings) {
    ASSERT_EQ(compare::confirmComparison(t1, t2, st.s, c), compare::ConfirmResult::Accepted);
    // The silo display may close without printing: the next comparison
    // starts while PointTemps still holds the earlier second measurement.
    ASSERT_EQ(compare::confirmComparison(t2, t1, st.s, c), compare::ConfirmResult::Accepted);
    EXPECT_EQ(st.s.DiffTemps[0], -5);
    compare::endComparison(st.s, c);
    // What comes back is the 77s shown before the first comparison, not t2's borrowed readings.
    EXPECT_EQ(st.s.PointTemps[0], 77);
}

}  // namespace
