// The row builders on a real station file: the grain-condition row from a
// stored or the shown measurement, and the value tables that follow it.
#include <gtest/gtest.h>

#include "platform/dialogs.h"
#include "reports/rows/cable_tables.h"
#include "reports/rows/grain_report_row.h"
#include "reports/session/report_session.h"
#include "reports/session/work_tables.h"
#include "reports/silo/silo_report.h"
#include "tests/print/qt_print.h"
#include "tests/reports/report_station.h"
#include "tests/support/fake_main_window.h"

namespace {

using reporttest::ReportStation;

// Point of cable row r, cable c, layer p (from 0) of a grid.
int at(int cols, int layers, int r, int c, int p) {
    // Points run layer fastest, then cable, then cable row: at(2, 4, 1, 0, 0) is (1·2 + 0)·4 + 0 =
    // 8, and at(2, 4, 0, 1, 1) is (0·2 + 1)·4 + 1 = 5.
    return (r * cols + c) * layers + p;
}

// Each test gets a fresh station with storehouse 1 already added; tests open the report tables,
// through start() or OpenReportTables, before each build.
struct HistoryReport : ::testing::Test {
    ReportStation st;
    // Catches any dialog a builder would show; several tests check its texts stay empty, so a
    // refusal has to come back through BuildOutcome rather than a message box.
    platform::ScopedScriptedDialogs dialogs;

    // 1号仓: 2 rows × 2 cables × 4 layers.
    void SetUp() override {
        // Orientation 4 makes the temperature table's walk begin at the last cable row, as the
        // table-walk test traces.
        st.house(1, 2, 2, 4).cableDirection = 4;
        st.addHouses();
    }
    // Writes the grid straight into the shared state, so a test can hand the builders a grid other
    // than the stored one, damaged grids included.
    void geometry(int rows, int cols, int layers) {
        st.s.RowCount = rows;
        st.s.ColCount = cols;
        st.s.LayerCount = static_cast<std::uint8_t>(layers);
    }
    // The station is opened first, then the grid, report house and day are set, and only then are
    // the report tables opened; a test needing another grid calls geometry() again after this.
    void start(int house, const QString& day) {
        st.open();
        geometry(2, 2, 4);
        st.s.ReportHouseNo = static_cast<std::int16_t>(house);
        st.s.ReportDate = day;
        reports::OpenReportTables(st.s);
    }
    // QVariantList::value gives an invalid QVariant for an index past the row, so a missing column
    // reads as null just like an empty one.
    QVariant col(int index) { return st.lastRow(QStringLiteral("LiangQTable")).value(index); }
};

TEST_F(HistoryReport, TheEarlierMeasurementOfTheDayFillsTheRowAndOldPointTemps) {
    // The later measurement of the same day and the one of the next day hold 300 everywhere, so
    // any 30.0 in the row would show the wrong measurement was read.
    std::map<int, int> later, earlier;
    for (int i = 0; i < 16; ++i) later[i] = 300;
    // Layer 1 (p = 0): 20.0, 21.0, 5000 (invalid), 4999; layer 2: 0 and 18.0.
    earlier[at(2, 4, 0, 0, 0)] = 200;
    earlier[at(2, 4, 0, 1, 0)] = 210;
    earlier[at(2, 4, 1, 0, 0)] = 5000;
    earlier[at(2, 4, 1, 1, 0)] = 4999;
    earlier[at(2, 4, 0, 0, 1)] = 0;
    earlier[at(2, 4, 0, 1, 1)] = 180;
    st.measurement(1, "2024-05-01 15:00:00", later);
    // Of these air values, 3276.7 prints 无效, 3276.6 prints a blank and 61.25 rounds to 61.3.
    st.measurement(1, "2024-05-01 08:30:00", earlier, {3276.7f, 3276.6f, 61.25f, -2.5f});
    st.measurement(1, "2024-05-02 07:00:00", later);
    // Filled with -1 so the checks below can tell which slots the builder overwrote: the stored
    // 5000 becomes 32767, 4999 is kept as a reading, the unmeasured point 511 becomes 32767, and
    // slot 512 stays untouched.
    st.s.OldPointTemps.fill(-1);
    start(1, QStringLiteral("2024年05月01日"));

    const reports::BuildOutcome out = reports::FillGrainReportFromHistory(st.s);
    ASSERT_TRUE(out.appended) << out.reason.toStdString();
    EXPECT_EQ(st.s.OldPointTemps[at(2, 4, 1, 0, 0)], 32767);
    EXPECT_EQ(st.s.OldPointTemps[at(2, 4, 1, 1, 0)], 4999);
    EXPECT_EQ(st.s.OldPointTemps[511], 32767);
    EXPECT_EQ(st.s.OldPointTemps[512], -1) << "slots past UnitPoints keep their value";

    const QVariantList row = st.lastRow(QStringLiteral("LiangQTable"));
    QStringList got;
    // Columns 38 to 41 pair each layer's highest and lowest, 46 and 47 those of the whole
    // storehouse; the 0 reading is left out of them and of layer 2's average, so the lowest prints
    // 18.0, not 0.0.
    for (int i : {0, 1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12, 13, 16, 38, 39, 40, 41, 46, 47})
        got << (row.value(i).isNull() ? QStringLiteral("<null>") : row.value(i).toString());
    // Layer 1 averages 20.0, 21.0 and 499.9 → 180.3; GArg counts the 0 too: (200+210+4999+0+180)/5.
    EXPECT_EQ(got, (QStringList{"1号仓",    "2024年05月01日 08:30:00",
                                "无效",     " ",
                                "61.3",     "-2.5",
                                "180.3",    "18.0",
                                "无效",     "无效",
                                "示范粮库", "晴",
                                "李四",     "111.8",
                                "499.9",    "20.0",
                                "18.0",     "18.0",
                                "499.9",    "18.0"}));
    // The history builder leaves these two columns null.
    EXPECT_TRUE(row.value(reports::lq::kLiangW).isNull());
    EXPECT_TRUE(row.value(reports::lq::kPestDensity).isNull());
    // The builder also records the layer extremes in the shared LayerStats; layer 2's lowest is
    // 180, again without the 0.
    EXPECT_EQ(st.s.LayerStats.highest(0), 4999);
    EXPECT_EQ(st.s.LayerStats.lowest(1), 180);
}

TEST_F(HistoryReport, ADayWithoutMeasurementAppendsNothingAndChangesNothing) {
    // House 1 is measured only on the first day and house 2 only on the second, so a report for
    // house 1 on the second day must not take another day's or another house's measurement.
    st.measurement(1, "2024-05-01 08:30:00", {{0, 200}});
    st.measurement(2, "2024-05-02 08:30:00", {{0, 200}});
    // Pre-filled values that a refused build has to leave as they were.
    st.s.OldPointTemps.fill(77);
    st.s.LayerStats.highest(0) = 55;
    start(1, QStringLiteral("2024年05月02日"));
    const auto out = reports::FillGrainReportFromHistory(st.s);
    EXPECT_FALSE(out.appended);
    EXPECT_FALSE(out.reason.isEmpty());
    EXPECT_EQ(st.count("LiangQTable"), 0);
    EXPECT_EQ(st.s.OldPointTemps[0], 77);
    EXPECT_EQ(st.s.LayerStats.highest(0), 55);

    // The table builders write nothing either, and say why.
    EXPECT_FALSE(reports::FillTemperatureTable(st.s, 0).appended);
    EXPECT_FALSE(reports::FillLayerTable(st.s, 0).appended);
    EXPECT_EQ(st.count("WenDuTable") + st.count("KuW") + st.count("FengRTable"), 0);
}

TEST_F(HistoryReport, GrainRecordsAAndB) {
    // House 1's records are replaced by each case's list, added in order; with three, the keeper
    // and PinZ2 come from the first added, PinZ1 from the last, and the middle record prints
    // nothing.
    const struct {
        std::vector<std::pair<const char*, const char*>> records;  // variety, keeper
        QStringList want;                                          // BaoGY, PinZ1, ShuL1, PinZ2
    } cases[] = {
        {{}, {"<null>", "<null>", "<null>", "<null>"}},
        {{{"小麦", "王五"}}, {"王五", "小麦", "1200.5", "<null>"}},
        {{{"稻谷", "甲"}, {"玉米", "乙"}, {"大豆", "丙"}}, {"甲", "大豆", "1200.5", "稻谷"}},
    };
    st.measurement(1, "2024-05-01 08:30:00", {{0, 200}});
    // Another storehouse's record, which must never reach house 1's row.
    st.grainRecord(2, QStringLiteral("别仓"), QStringLiteral("别人"));
    st.open();
    for (const auto& c : cases) {
        // Clears house 1's records so each case starts from its own list alone.
        st.station.conn().exec(QStringLiteral("delete from GrainInfoHS where HouseNo = 1"));
        for (const auto& [variety, keeper] : c.records)
            st.grainRecord(1, QString::fromUtf8(variety), QString::fromUtf8(keeper));
        // The open recordset is requeried so it sees the rows just changed underneath it.
        st.s.data.RsGrainInfoHS->requery();
        geometry(2, 2, 4);
        st.s.ReportHouseNo = 1;
        st.s.ReportDate = QStringLiteral("2024年05月01日");
        reports::OpenReportTables(st.s);
        ASSERT_TRUE(reports::FillGrainReportFromHistory(st.s).appended);
        QStringList got;
        for (int i : {14, 17, 18, 27}) {
            const QVariant v = col(i);
            got << (v.isNull() ? QStringLiteral("<null>") : v.toString());
        }
        EXPECT_EQ(got, c.want) << c.records.size() << " records";
    }
    // Only the records printed are held to the records window's rules: the
    // one between them, and another storehouse's, print nothing.
    const struct {
        const char* spoiled;
        bool printed;
    } figures[] = {{"玉米", true}, {"别仓", true}, {"大豆", false}, {"稻谷", false}};
    for (const auto& f : figures) {
        SCOPED_TRACE(f.spoiled);
        // All counts are reset first, so exactly one record holds 'abc' in each round.
        st.station.conn().exec(QStringLiteral("UPDATE GrainInfoHS SET GrainCount = 1200.5"));
        st.station.conn().exec(QStringLiteral("UPDATE GrainInfoHS SET GrainCount = 'abc' "
                                              "WHERE GrainName = ?"),
                               {QString::fromUtf8(f.spoiled)});
        st.s.data.RsGrainInfoHS->requery();
        reports::OpenReportTables(st.s);
        const reports::BuildOutcome out = reports::FillGrainReportFromHistory(st.s);
        // Spoiling the unprinted middle record or the other house's record still builds the row;
        // spoiling a printed one refuses with a message quoting the value.
        EXPECT_EQ(out.appended, f.printed);
        if (!f.printed) {
            EXPECT_TRUE(out.refusal.contains(QStringLiteral("的值“abc”")))
                << out.reason.toStdString();
        }
    }
}

// Every figure of a grain record the report prints is held to the records
// window's rule, in the report of a stored measurement and of the shown one;
// a figure never entered prints blank.
TEST_F(HistoryReport, EveryPrintedRecordFigureIsHeldToItsRule) {
    st.measurement(1, "2024-05-01 08:30:00", {{0, 200}});
    st.grainRecord(1, QStringLiteral("小麦"), QStringLiteral("王五"));
    const struct {
        const char* column;
        const char* box;
    } figures[] = {{"GrainCount", "实库存量"}, {"Moisture", "当前水分"},
                   {"Impurity", "杂质"},       {"FaultyGrain", "不完善粒"},
                   {"Much", "容重/出糙"},      {"FlourTendon", "面筋持水率"},
                   {"HanH", "含黄"},           {"Gemmiparovs", "发芽率"}};
    const struct {
        const char* name;
        std::function<reports::BuildOutcome(core::SharedState&)> build;
    } builders[] = {
        {"stored", [](auto& s) { return reports::FillGrainReportFromHistory(s); }},
        {"shown",
         [](auto& s) { return reports::FillGrainReportFromScreen(s, reports::ValueCaptions{}); }},
    };
    for (const auto& f : figures)
        for (const auto& b : builders) {
            SCOPED_TRACE(std::string(f.column) + " " + b.name);
            // Text and a negative number are refused by both builders, naming the box and column;
            // NULL counts as never entered and builds one row.
            for (const char* value : {"'abc'", "-1", "NULL"}) {
                st.station.exec(QStringLiteral("UPDATE GrainInfoHS SET %1 = %2")
                                    .arg(QLatin1String(f.column), QLatin1String(value)));
                start(1, QStringLiteral("2024年05月01日"));
                // The shown-measurement builder is given the same house and test time through the
                // Cur fields.
                st.s.CurHouseNo = 1;
                st.s.CurHouseName = QStringLiteral("1号仓");
                st.s.CurTestTime = QStringLiteral("2024年05月01日 08:30:00");
                const reports::BuildOutcome out = b.build(st.s);
                const bool entered = QLatin1String(value) != QLatin1String("NULL");
                EXPECT_EQ(out.appended, !entered) << value;
                if (entered) {
                    EXPECT_TRUE(out.refusal.startsWith(
                        QStringLiteral("粮情信息中仓房“1号仓”的“%1”（表GrainInfoHS的%2列）的值")
                            .arg(QString::fromUtf8(f.box), QLatin1String(f.column))))
                        << value << " " << out.refusal.toStdString();
                }
                EXPECT_EQ(st.count("LiangQTable"), entered ? 0 : 1) << value;
                // Closed each round so the next start() opens the tables afresh and the count
                // reflects only this build.
                reports::CloseReportTables(st.s);
            }
        }
    // Across every round, refusals arrived only in the outcome: no dialog was shown.
    EXPECT_TRUE(dialogs.dialogs.texts().isEmpty());
}

TEST_F(HistoryReport, TableBuildersWalkTheStoredMeasurementLikeTheShownOne) {
    std::map<int, int> r;
    // Each reading encodes its point: hundreds for the cable row, tens for the cable, units for
    // the layer, so row 2, cable 1, layer 1 holds 210.
    for (int row = 0; row < 2; ++row)
        for (int c = 0; c < 2; ++c)
            for (int p = 0; p < 4; ++p) r[at(2, 4, row, c, p)] = 100 * (row + 1) + 10 * (c + 1) + p;
    st.measurement(1, "2024-05-01 08:30:00", r);
    start(1, QStringLiteral("2024年05月01日"));
    ASSERT_TRUE(reports::FillTemperatureTable(st.s, 0).appended);
    // Orientation 4: cable 1 is (last cable row, cable 1) = 210 tenths in layer 1.
    EXPECT_EQ(st.column("WenDuTable", "DianLanNo"), (QStringList{"1", "2", "3", "4"}));
    // On this 2×2 grid orientation 4 walks (2,1), (2,2), (1,1), (1,2), giving 210, 220, 110, 120
    // in layer 1; 220 is marked * as highest and 110 # as lowest.
    EXPECT_EQ(st.column("WenDuTable", "WenD1"), (QStringList{"21.0", "22.0*", "11.0#", "12.0"}));
    // The temperature table also appends the grain row for the house.
    EXPECT_EQ(st.column("LiangQTable", "HouseName"), QStringList{"1号仓"});

    // The tables are reopened before the layer table, which then leaves exactly one grain row.
    reports::OpenReportTables(st.s);
    ASSERT_TRUE(reports::FillLayerTable(st.s, 0).appended);
    EXPECT_EQ(st.column("KuW", "KuWH"), (QStringList{"1", "2"}));
    // Lines are lettered from the last grid column, so with two cables line B (grid column 0)
    // comes first with its four layers, then line A.
    EXPECT_EQ(st.column("FengRTable", "Kuw").mid(0, 5),
              (QStringList{"B-1层", "B-2层", "B-3层", "B-4层", "A-1层"}));
    EXPECT_EQ(st.count("LiangQTable"), 1);
    reports::CloseReportTables(st.s);
}

TEST_F(HistoryReport, AStorehouseWithoutCableDirectionWalksAsOrientationOne) {
    st.house(3, 2, 2, 3).wenSWz = false;
    st.addHouses();
    std::map<int, int> r;
    // With 3 layers, point (r·2 + c)·3 + p holds 150 + that index, so layer 1 reads 150, 153, 156,
    // 159 at the four cables.
    for (int i = 0; i < 12; ++i) r[i] = 150 + i;
    st.measurement(3, "2024-05-01 08:30:00", r);
    start(3, QStringLiteral("2024年05月01日"));
    // Replaces the 2×2×4 grid start() sets with this storehouse's 2×2×3.
    geometry(2, 2, 3);
    ASSERT_TRUE(reports::FillTemperatureTable(st.s, 0).appended);
    // Walked as orientation 1: (1,1), (1,2), (2,1), (2,2), hence the lowest 15.0 first and the
    // highest 15.9 last.
    EXPECT_EQ(st.column("WenDuTable", "WenD1"), (QStringList{"15.0#", "15.3", "15.6", "15.9*"}));
    EXPECT_EQ(st.column("WenDuTable", "WenD4"), (QStringList(4, "<null>")));
    EXPECT_EQ(st.column("LiangQTable", "CengJw4"), QStringList{"无四层"});
}

// The largest silo the layout editor takes is printed whole.
TEST_F(HistoryReport, ASiloOfSixtyFourCablesGetsARowPerCable) {
    st.house(5, 4, 64, 8, 1, QStringLiteral("5号筒仓"));
    st.addHouses();
    // 64 cables of 8 layers fill points 0 to 511; point 511 is cable 64's eighth layer, 63·8 + 7.
    st.measurement(5, "2024-05-01 08:30:00", {{0, 200}, {511, 210}});
    start(5, QStringLiteral("2024年05月01日"));
    geometry(4, 64, 8);
    ASSERT_TRUE(reports::FillCableTable(st.s).appended);
    EXPECT_TRUE(dialogs.dialogs.texts().isEmpty());
    EXPECT_EQ(st.count("KuW"), 64);
    EXPECT_EQ(st.count("FengRTable"), 64);
    EXPECT_EQ(st.column("FengRTable", "KuL16").last(), QStringLiteral("21.0"));
    // Only point 0 is valid in layer 1, so its average is 20.0.
    EXPECT_EQ(st.column("LiangQTable", "CengJw1"), QStringList{"20.0"});
}

// A damaged layout row's grid is refused by every builder, naming the
// storehouse, before a row is built or written.
TEST_F(HistoryReport, GridsBeyondTheReadingArraysAreRefusedNamingTheStorehouse) {
    st.house(5, 4, 6, 3, 1, QStringLiteral("5号筒仓"));
    st.addHouses();
    st.measurement(1, "2024-05-01 08:30:00", {{0, 200}});
    st.measurement(5, "2024-05-01 08:30:00", {{0, 200}});
    const struct {
        int rows, cols, layers;
    } grids[] = {{32767, 32767, 4}, {2, -3, 4}, {1, 602, 1}, {1, 121, 5}, {32767, 32767, 0}};
    const struct {
        const char* name;
        int house;
        std::function<reports::BuildOutcome(core::SharedState&)> build;
    } builders[] = {
        {"temperature table", 1, [](auto& s) { return reports::FillTemperatureTable(s, 0); }},
        {"shown temperature table", 1,
         [](auto& s) { return reports::FillTemperatureTable(s, -1); }},
        {"layer table", 1, [](auto& s) { return reports::FillLayerTable(s, 0); }},
        {"silo cable table", 5, [](auto& s) { return reports::FillCableTable(s); }},
        {"grain row", 1, [](auto& s) { return reports::FillGrainReportFromHistory(s); }},
        {"shown grain row", 1,
         [](auto& s) { return reports::FillGrainReportFromScreen(s, reports::ValueCaptions{}); }},
    };
    for (const auto& b : builders)
        for (const auto& g : grids) {
            start(b.house, QStringLiteral("2024年05月01日"));
            geometry(g.rows, g.cols, g.layers);
            // Every builder, the shown ones included, gets the house through the Cur fields; kind
            // 1 marks house 5 as a silo.
            st.s.CurHouseNo = static_cast<std::int16_t>(b.house);
            st.s.CurHouseName = b.house == 5 ? QStringLiteral("5号筒仓") : QStringLiteral("1号仓");
            st.s.CurHouseKind = b.house == 5 ? 1 : 0;
            const reports::BuildOutcome out = b.build(st.s);
            const std::string what = std::string(b.name) + " " + std::to_string(g.rows) + "x" +
                                     std::to_string(g.cols) + "x" + std::to_string(g.layers);
            EXPECT_FALSE(out.appended) << what;
            // Each refusal begins with the storehouse's name followed by 的布点.
            EXPECT_TRUE(out.reason.startsWith(st.s.CurHouseName + "的布点")) << what;
            // Nothing may be written to any report table before the refusal.
            for (const char* table : {"LiangQTable", "WenDuTable", "KuW", "FengRTable"})
                EXPECT_EQ(st.count(table), 0) << what << " " << table;
            reports::CloseReportTables(st.s);
        }
    EXPECT_TRUE(dialogs.dialogs.texts().isEmpty());

    // The largest grids the arrays hold still build.
    start(1, QStringLiteral("2024年05月01日"));
    geometry(10, 12, 5);
    EXPECT_TRUE(reports::FillTemperatureTable(st.s, 0).appended);
    // 10 × 12 = 120 cables, each taking a row for layers 1 to 4 and another for layer 5, gives 240
    // rows.
    EXPECT_EQ(st.count("WenDuTable"), 240);  // each cable's fifth layer on a row of its own
    reports::CloseReportTables(st.s);

    // The silo report of the shown measurement stops with the same message.
    st.s.CurHouseName = QStringLiteral("5号筒仓");
    // 200 fits LayerCount's byte; the silo document stops with a db::DbError whose message names
    // the silo.
    geometry(4, 32767, 200);
    try {
        reports::siloDocument(st.s, reports::SiloLabels{});
        ADD_FAILURE() << "the silo report built an oversized grid";
    } catch (const db::DbError& e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("5号筒仓的布点"))) << e.what();
    }
}

TEST(ScreenReport, CopiesTheCaptionsAndLeavesTheMainWindowsLabelsAlone) {
    ReportStation st;
    st.house(2, 3, 4, 4);
    st.addHouses();
    // The measurement carries an advice text, and the grain record supplies the keeper and
    // variety.
    st.measurement(2, "2024-05-01 08:30:00", {}, {}, QStringLiteral("注意通风"));
    st.grainRecord(2, QStringLiteral("小麦"), QStringLiteral("王五"));
    st.open();
    FakeMainWindow view;
    st.s.mainWindow = &view;
    st.s.MainViewState = 3;
    st.s.CurHouseNo = 2;
    st.s.CurHouseName = QStringLiteral("2号仓");
    st.s.RowCount = 3;
    st.s.ColCount = 4;
    st.s.LayerCount = 4;
    // Only point 0 is valid, so layer 1's average (column 7) and the storehouse's highest (column
    // 46) are both 25.0.
    st.s.PointTemps.fill(core::kInvalidReading);
    st.s.PointTemps[0] = 250;
    reports::ValueCaptions cws;
    // Distinct captions show which one lands where: c4 to c7 in columns 2 to 5, c8 and c9 in 12
    // and 13, c10 in 15 and c3 in 16.
    for (int i = 0; i < 17; ++i) cws[static_cast<size_t>(i)] = QStringLiteral("c%1").arg(i);

    const struct {
        const char* time;
        const char* advice;
    } cases[] = {{"2024年05月01日 08:30:00", "注意通风"}, {"2024年05月01日 09:00:00", "<null>"}};
    for (const auto& c : cases) {
        st.s.CurTestTime = QString::fromUtf8(c.time);
        reports::OpenReportTables(st.s);
        ASSERT_TRUE(reports::FillGrainReportFromScreen(st.s, cws).appended);
        const QVariantList row = st.lastRow(QStringLiteral("LiangQTable"));
        QStringList got;
        for (int i : {0, 1, 2, 3, 4, 5, 7, 12, 13, 14, 15, 16, 17, 37, 46})
            got << (row.value(i).isNull() ? QStringLiteral("<null>") : row.value(i).toString());
        EXPECT_EQ(got, (QStringList{"2号仓", QString::fromUtf8(c.time), "c4", "c5", "c6", "c7",
                                    "25.0", "c8", "c9", "王五", "c10", "c3", "小麦",
                                    QString::fromUtf8(c.advice), "25.0"}));
    }
    // Building from the screen takes its captions as passed in and leaves the fake window's labels
    // and timer untouched.
    EXPECT_TRUE(view.labels.empty());
    EXPECT_EQ(view.timerSwitches, 0);

    // The captions show a stored air value no round stores as it lies in the
    // file; the report of the shown measurement prints none of it.
    st.station.exec(QStringLiteral("UPDATE TestData SET OutHumidity = 'abc'"));
    st.s.CurTestTime = QStringLiteral("2024年05月01日 08:30:00");
    reports::OpenReportTables(st.s);
    const reports::BuildOutcome refused = reports::FillGrainReportFromScreen(st.s, cws);
    // The refusal names the house, test time, caption, table and column, and the accepted range of
    // the value.
    EXPECT_FALSE(refused.appended);
    EXPECT_EQ(refused.refusal.toStdString(),
              "仓房“2号仓”2024年05月01日 08:30:00检测的“气湿”（表TestData的OutHumidity列）的值"
              "“abc”不是-50到100之间的数");
    EXPECT_EQ(st.count(QStringLiteral("LiangQTable")), 0);
    reports::CloseReportTables(st.s);
}

}  // namespace
