// The layer curves' loader on a real station: which rows each mode takes,
// the values it stores for them and what a load leaves behind.
#include <gtest/gtest.h>

#include "core/state/shared_state.h"
#include "curves/values/curve_loader.h"
#include "tests/curves/curve_rows.h"

using curves::CurveTables;
using curvetest::addMeasurement;
using curvetest::rawBlob;

namespace {

// Two storehouses with the same 2 × 2 × 2 grid. state() reopens the station into the shared state
// with house 1, 2024, the given mode, month and count, 512 unit points and CurveInvalid 16. Every
// load writes into the same tables t, which lets tests check what a reload leaves behind.
class LoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        core::resetShared();
        testsupport::Storehouse h;
        h.number = 1, h.name = QStringLiteral("1号仓"), h.rows = 2, h.cols = 2, h.layers = 2;
        st.addStorehouse(h);
        h.number = 2, h.name = QStringLiteral("2号仓");
        st.addStorehouse(h);
    }
    core::SharedState& state(int mode, int month, int monthTestCount = 0) {
        auto& s = core::shared();
        st.open(s);
        s.CurHouseNo = 1;
        s.CurHouseName = QStringLiteral("1号仓");
        s.CurTestYear = 2024;
        s.CurTestMonth = std::int16_t(month);
        s.MonthTestCount = std::int16_t(monthTestCount);
        s.CurveMode = std::int16_t(mode);
        s.UnitPoints = 512;
        s.RowCount = 2, s.ColCount = 2, s.LayerCount = 2;
        s.CurveInvalid = 16;
        return s;
    }
    QString load(core::SharedState& s) { return curves::openyue(s, t); }
    testsupport::Station st{testsupport::Station::kSchemaOnly};
    CurveTables t;
};

// Zero-padded "yyyy-MM-dd hh:00:00" text, by default at 08:00 in 2024.
QString date(int month, int day, int hour = 8, int year = 2024) {
    return QStringLiteral("%1-%2-%3 %4:00:00")
        .arg(year)
        .arg(month, 2, 10, QLatin1Char('0'))
        .arg(day, 2, 10, QLatin1Char('0'))
        .arg(hour, 2, 10, QLatin1Char('0'));
}

// Each month m gets one house-1 row on day m reading 200. The distractors, another storehouse and
// 2023, both read 300 at 09:00, so any wrong row would add a second entry or change the grain.
// Mode 5 takes the quarter holding the month, 1 takes the month alone, 2 takes the year, and 4
// takes nothing. monthsSeen stays 0 for mode 1 and otherwise counts the months loaded.
TEST_F(LoaderTest, EachModeTakesItsPeriodOfTheStorehouseOnly) {
    for (int m = 1; m <= 12; ++m) {
        addMeasurement(st, 1, date(m, m), rawBlob({200}));
        addMeasurement(st, 2, date(m, m, 9), rawBlob({300}));        // another storehouse
        addMeasurement(st, 1, date(m, m, 9, 2023), rawBlob({300}));  // another year
    }
    struct Case {
        int mode, month;
        std::vector<int> months;
    } cases[] = {{5, 3, {1, 2, 3}},
                 {5, 5, {4, 5, 6}},
                 {5, 10, {10, 11, 12}},
                 {1, 7, {7}},
                 {2, 7, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
                 {4, 7, {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " month " << c.month);
        auto& s = state(c.mode, c.month, 99);
        EXPECT_TRUE(load(s).isEmpty());
        std::vector<int> got;
        for (int m = 1; m <= 12; ++m)
            if (t.hasEntries(m)) {
                got.push_back(m);
                ASSERT_EQ(t.months[size_t(m)].size(), 1u);  // no entry from the other rows
                EXPECT_EQ(t.months[size_t(m)][0].day, m);
                EXPECT_EQ(t.months[size_t(m)][0].grain, curves::CurveValue(200));
            }
        EXPECT_EQ(got, c.months);
        EXPECT_EQ(t.monthsSeen, c.mode == 1 ? 0 : int(c.months.size()));
    }
}

// Day d reads 100 × d. With a count of 4, OldPointTemps ends at 400, the fourth row's reading.
// With a count of 9, above the 6 rows, all 6 load and monthCount stays 0.
TEST_F(LoaderTest, MonthLoadStopsAtMonthTestCountAndWritesTheCountOnlyThen) {
    for (int d = 1; d <= 6; ++d) addMeasurement(st, 1, date(5, d), rawBlob({short(100 * d)}));
    auto& s = state(1, 5, 4);
    load(s);
    ASSERT_EQ(t.months[5].size(), 4u);
    EXPECT_EQ(t.monthCount[5], 4);
    EXPECT_EQ(t.months[5][3].day, 4);
    EXPECT_EQ(s.OldPointTemps[0], 400);  // the fifth row was never read

    auto& s2 = state(1, 5, 9);
    load(s2);
    EXPECT_EQ(t.months[5].size(), 6u);
    EXPECT_EQ(t.monthCount[5], 0);
}

// Row i is on day 1 + i / 2, so entry 30 is day 16. Grain 34 is the 35th row's reading, showing
// that no entry is dropped or merged.
TEST_F(LoaderTest, MoreThanThirtyOneMeasurementsInAMonthAreAllKept) {
    for (int i = 0; i < 35; ++i)
        addMeasurement(st, 1, date(3, 1 + i / 2, i % 2 ? 18 : 6), rawBlob({short(i)}));
    for (int mode : {1, 2}) {
        auto& s = state(mode, 3, 35);
        EXPECT_TRUE(load(s).isEmpty());
        ASSERT_EQ(t.months[3].size(), 35u);
        EXPECT_EQ(t.monthCount[3], 35);
        EXPECT_EQ(t.months[3][30].day, 16);  // the 31st entry keeps its own day
        EXPECT_EQ(t.months[3][34].grain, curves::CurveValue(34));
    }
}

// Grain is the mean of the valid readings in tenths, rounded half to even. 215 and 225 give 220,
// 201 and 202 give 201.5 and so 202, and 200 and 201 give 200.5 and so 200. Air values are stored
// in tenths: 21.5 becomes 215 and −3.5 becomes −35. A missing reading list leaves every slot at
// 32767, so there is no grain. The default air gives 200, 100, 600 and 500.
TEST_F(LoaderTest, StoredValues) {
    using curves::CurveValue;
    const CurveValue none;
    struct Case {
        const char* name;
        std::vector<std::int16_t> readings;
        curvetest::Air air;
        CurveValue grain, inTemp, outTemp, inHum, outHum;
    } cases[] = {
        {"plain", {215, 225}, {21.5f, -3.5f, 65.3f, 40.0f}, 220, 215, -35, 653, 400},
        // Not measured and invalid: no value, whatever the kind.
        {"air marks", {200}, {3276.6f, 3276.7f, 3276.7f, 3276.6f}, 200, none, none, none, none},
        {"all invalid readings", {}, {}, none, 200, 100, 600, 500},
        {"not-measured readings", {32766, 32766}, {}, none, 200, 100, 600, 500},
        {"5000 left out, -50 counted", {5000, -50}, {}, -50, 200, 100, 600, 500},
        {"half up to even", {201, 202}, {}, 202, 200, 100, 600, 500},
        {"half down to even", {200, 201}, {}, 200, 200, 100, 600, 500},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        st.exec(QStringLiteral("delete from TestData"));
        addMeasurement(st, 1, date(6, 2), rawBlob(c.readings), c.air);
        auto& s = state(1, 6, 1);
        load(s);
        ASSERT_EQ(t.months[6].size(), 1u);
        const auto& e = t.months[6][0];
        const std::pair<CurveValue, CurveValue> values[] = {
            {e.grain, c.grain},
            {e.air[curves::kInTemperature], c.inTemp},
            {e.air[curves::kOutTemperature], c.outTemp},
            {e.air[curves::kInHumidity], c.inHum},
            {e.air[curves::kOutHumidity], c.outHum}};
        for (const auto& [got, want] : values) {
            ASSERT_EQ(got.has_value(), want.has_value());
            if (want) {
                EXPECT_NEAR(*got, *want, 1e-3);
            }
        }
    }
}

// The grid shape decides which slots form a layer. For 6 layers × 2 columns, the slot is cable × 6
// + layer. Cable 0 then gives the layers 100, 0, 120, 300, 5000 and 301, and cable 1 gives 32767
// and 302. Dropping 0, 5000 and 32767 yields 100, 302, 120, 300, no value and 301. For 2 layers ×
// 11 columns, the first four cables hold the same slots as before.
TEST_F(LoaderTest, LayerAveragesOfEveryGrid) {
    // 2 × 2 cables, 2 layers: readings (cable × 2 + layer).
    addMeasurement(st, 1, date(8, 1), rawBlob({100, 0, 120, 300, 5000, 301, 32767, 302}));
    auto& s = state(1, 8, 1);
    load(s);
    ASSERT_EQ(t.months[8][0].layers.size(), 2u);
    EXPECT_EQ(t.months[8][0].layers[0], curves::CurveValue(110));  // 0 and 5000 left out
    EXPECT_EQ(t.months[8][0].layers[1], curves::CurveValue(301));
    // More than 5 layers or 10 cables a row: the layers' own averages, never
    // 0; a layer without a valid reading has no value.
    const struct {
        int layers, cols;
        std::vector<curves::CurveValue> averages;
    } grids[] = {{6, 2, {100, 302, 120, 300, std::nullopt, 301}}, {2, 11, {110, 301}}};
    for (const auto& g : grids) {
        auto& s2 = state(1, 8, 1);
        s2.LayerCount = std::uint8_t(g.layers), s2.ColCount = g.cols;
        load(s2);
        EXPECT_EQ(t.months[8][0].layers, g.averages) << g.layers << " × " << g.cols;
    }
}

// A record holding the grid's 8 points and no more reads the rest as no
// reading; one that holds fewer, or no binary data, is no measurement to
// draw: the load stops naming it and draws nothing of the period.
TEST_F(LoaderTest, ARecordWithoutTheGridsPointsIsRefusedNamingIt) {
    // An 8-slot blob holds exactly the grid's points and loads like the 512-slot one. Both grains
    // come from slot 0 alone.
    addMeasurement(st, 1, date(9, 1), rawBlob({100}, 8));
    addMeasurement(st, 1, date(9, 3), rawBlob({150}));
    auto& s = state(1, 9, 3);
    EXPECT_TRUE(load(s).isEmpty());
    ASSERT_EQ(t.months[9].size(), 2u);
    EXPECT_EQ(t.months[9][0].grain, curves::CurveValue(100));
    EXPECT_EQ(t.months[9][1].grain, curves::CurveValue(150));

    // The expected text names the storehouse, the date and the column. The lower bound of 16 bytes
    // is 8 points × 2 bytes.
    const QString place = QStringLiteral(
        "仓房“1号仓”2024年09月02日 08:00:00检测的“测温点温度”（表TestData的"
        "TemperatureSet列）");
    const struct {
        QVariant record;
        QString told;
    } cases[] = {
        {QByteArray("\x64\x00", 2),
         place + QStringLiteral("的值是2个字节的二进制数据，应是16到1203个字节（该仓有8个测温点），"
                                "不能显示曲线。")},
        {QByteArray(), place + QStringLiteral("的值是0个字节的二进制数据")},
        {QStringLiteral("abc"), place + QStringLiteral("的值“abc”不是16到1203个字节的二进制数据")},
        {QVariant(), place + QStringLiteral("没有值")},
    };
    // The day-2 row is replaced each time, between the two valid rows. One bad record fails the
    // whole load, so month 9 ends with no entries.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.told.toStdString());
        st.exec(QStringLiteral("DELETE FROM TestData WHERE TestDate = ?"), {date(9, 2)});
        st.addMeasurement(1, date(9, 2), {}, {{"TemperatureSet", c.record}});
        auto& again = state(1, 9, 3);
        // The second load only supplies the failure output.
        EXPECT_TRUE(load(again).startsWith(c.told)) << load(again).toStdString();
        EXPECT_FALSE(t.hasEntries(9));
    }
}

// House 2 has five April rows and house 1 has one. Reloading the same tables after changing
// CurHouseNo must show only the current storehouse's rows. House 3 has none, which leaves April
// empty.
TEST_F(LoaderTest, EveryLoadStartsFromEmptyTables) {
    for (int d = 1; d <= 5; ++d) addMeasurement(st, 2, date(4, d), rawBlob({300}));
    addMeasurement(st, 1, date(4, 7), rawBlob({100}));
    auto& s = state(1, 4, 5);
    s.CurHouseNo = 2;
    load(s);
    ASSERT_EQ(t.months[4].size(), 5u);
    s.CurHouseNo = 1;
    load(s);
    ASSERT_EQ(t.months[4].size(), 1u);
    EXPECT_EQ(t.months[4][0].grain, curves::CurveValue(100));
    s.CurHouseNo = 3;  // no rows at all
    load(s);
    EXPECT_FALSE(t.hasEntries(4));
}

}  // namespace
