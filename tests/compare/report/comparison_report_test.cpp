// The comparison report: the design by positions per line, the rows of a
// flat storehouse and of a silo, and whole reports into PDF read back with
// pdftotext, on a real station file.
#include <gtest/gtest.h>

#include "compare/pick/difference_set.h"
#include "compare/report/print_comparison.h"
#include "core/lookups/house_lookups.h"
#include "platform/db/connection.h"
#include "platform/db/db_failure.h"
#include "platform/settings.h"
#include "reports/session/report_session.h"
#include "tests/print/pdf_text.h"
#include "tests/print/qt_print.h"
#include "tests/reports/report_station.h"

namespace {

using compare::ComparisonDesign;
using reporttest::pdfText;
using reporttest::ReportStation;

// The table pins which design designFor picks for each count of positions per line. Counts 3, 5
// and 10 give DataRComp10, counts 6, 9, 11 and 12 give DataRcomp12, and counts 1, 4, 7, 8 and 16
// give DataRWComp. Count 17 gives no design at all. designModal is checked to be false for
// DataRcomp12 and true for DataRWComp.
TEST(ComparisonDesigns, ChosenByPositionsPerLine) {
    const struct {
        int n;
        std::optional<ComparisonDesign> design;
    } cases[] = {
        {3, ComparisonDesign::DataRComp10},
        {5, ComparisonDesign::DataRComp10},
        {10, ComparisonDesign::DataRComp10},
        {6, ComparisonDesign::DataRcomp12},
        {9, ComparisonDesign::DataRcomp12},
        {11, ComparisonDesign::DataRcomp12},
        {12, ComparisonDesign::DataRcomp12},
        {1, ComparisonDesign::DataRWComp},
        {4, ComparisonDesign::DataRWComp},
        {7, ComparisonDesign::DataRWComp},
        {8, ComparisonDesign::DataRWComp},
        {16, ComparisonDesign::DataRWComp},
        {17, std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(compare::designFor(c.n), c.design) << c.n;
    EXPECT_FALSE(compare::designModal(ComparisonDesign::DataRcomp12));
    EXPECT_TRUE(compare::designModal(ComparisonDesign::DataRWComp));
}

// A grid with DiffTemps(i) = i, so a printed difference names its point.
struct Rows : ::testing::Test {
    core::SharedState s;
    compare::ReportHeader h{QStringLiteral("晴"), QStringLiteral("示范粮库")};

    // Kind 0 is used for the flat storehouse and kind 1 for the silo below. The 601 differences
    // hold their own index, so a printed 1.2 names point 12.
    void grid(int kind, int rows, int cols, int layers) {
        s.CurHouseKind = static_cast<std::int16_t>(kind);
        s.CurHouseName = QStringLiteral("3号仓");
        s.RowCount = rows;
        s.ColCount = cols;
        s.LayerCount = static_cast<std::uint8_t>(layers);
        s.DiffTemps.resize(601);
        for (int i = 0; i < 601; ++i)
            s.DiffTemps[static_cast<size_t>(i)] = static_cast<std::int16_t>(i);
    }
    // QList::value returns a default QVariant past the end, so a missing column reads as an empty
    // string instead of failing.
    static QString at(const QVariantList& row, int col) { return row.value(col).toString(); }
    // Only columns 1 to 17 are scanned. Column 0 and the label and name columns 18 and 19 stay
    // out, so the result shows where the differences sit.
    static std::vector<int> usedColumns(const QVariantList& row) {
        std::vector<int> used;
        for (int c = 1; c <= 17; ++c)
            if (row.value(c).isValid()) used.push_back(c);
        return used;
    }
};

// Each storehouse row holds 4 × 3 = 12 points, so column c, layer l, row j is point 12 j + 3 c +
// l. The labels run from D down to A, with layers inner. The five rows take every second column
// from 10 down to 2.
TEST_F(Rows, FlatFiveRowsFourColumnsThreeLayers) {
    grid(0, 5, 4, 3);
    const compare::ComparisonRows r = compare::getWCompRows(s, h);
    ASSERT_EQ(r.keyRows.size(), 4u);
    // The first key row carries the house name and the text "1".
    EXPECT_EQ(r.keyRows[0], (QVariantList{"3号仓", "1"}));
    ASSERT_EQ(r.valueRows.size(), 12u);
    const char* labels[] = {"D-1层", "D-2层", "D-3层", "C-1层", "C-2层", "C-3层",
                            "B-1层", "B-2层", "B-3层", "A-1层", "A-2层", "A-3层"};
    for (size_t i = 0; i < 12; ++i) {
        EXPECT_EQ(at(r.valueRows[i], 18), QString::fromUtf8(labels[i]));
        EXPECT_EQ(usedColumns(r.valueRows[i]), (std::vector<int>{2, 4, 6, 8, 10})) << i;
        // Column 19 carries the short name 3仓 for every value row.
        EXPECT_EQ(at(r.valueRows[i], 19), QStringLiteral("3仓"));
    }
    // D-1层 is cable column 0, layer 0: storehouse row j at point 12 j.
    EXPECT_EQ(at(r.valueRows[0], 0), QStringLiteral("4"));
    EXPECT_EQ(at(r.valueRows[0], 10), QStringLiteral("0.0"));  // row 0
    EXPECT_EQ(at(r.valueRows[0], 8), QStringLiteral("1.2"));   // row 1
    EXPECT_EQ(at(r.valueRows[0], 2), QStringLiteral("4.8"));   // row 4
    // A-3层: column 3, layer 2 → point (12 j + 9) + 2.
    EXPECT_EQ(at(r.valueRows[11], 10), QStringLiteral("1.1"));
}

// With 4 rows the rows spread at a step of 4 over columns 4 to 16 instead of a step of 2. The
// design matches designFor(4) in the table above.
TEST_F(Rows, FlatFourRowsTenColumnsSpreadOverSixteen) {
    grid(0, 4, 10, 2);
    const compare::ComparisonRows r = compare::getWCompRows(s, h);
    ASSERT_EQ(r.valueRows.size(), 20u);
    EXPECT_EQ(usedColumns(r.valueRows[0]), (std::vector<int>{4, 8, 12, 16}));
    EXPECT_EQ(compare::designFor(compare::positionsPerLine(s)), ComparisonDesign::DataRWComp);
}

// One key row and one value row per cable, labelled 第k根. Cable k's points start at (k−1)×5, and
// layer 0 sits in column 10 as a flat row 0 does. Item 3 of jcsj carries SiloWeather, not the
// header's 晴.
TEST_F(Rows, SiloTwelveCablesFiveLayers) {
    grid(1, 1, 12, 5);
    s.SiloWeather = QStringLiteral("多云");
    const compare::ComparisonRows r = compare::getComPTRows(s, h);
    EXPECT_EQ(r.jcsj.value(3).toString(), QStringLiteral("多云"));
    ASSERT_EQ(r.keyRows.size(), 12u);
    ASSERT_EQ(r.valueRows.size(), 12u);
    for (int k = 1; k <= 12; ++k) {
        const QVariantList& row = r.valueRows[static_cast<size_t>(k - 1)];
        EXPECT_EQ(at(row, 18), QStringLiteral("第%1根").arg(k));
        EXPECT_EQ(at(row, 10), compare::reportDiffText((k - 1) * 5));     // layer 0
        EXPECT_EQ(at(row, 2), compare::reportDiffText((k - 1) * 5 + 4));  // layer 4
    }
    // Five layers per cable give the same design as designFor(5).
    EXPECT_EQ(compare::designFor(compare::positionsPerLine(s)), ComparisonDesign::DataRComp10);
}

// reportDiffText prints tenths with one decimal and 32767 as 无效. ambientText reformats numeric
// text to one decimal, so "0" becomes "0.0", and passes other text through unchanged.
TEST_F(Rows, TextsOfDifferencesAirValuesAndDeepLayers) {
    EXPECT_EQ(compare::reportDiffText(32767), QStringLiteral("无效"));
    EXPECT_EQ(compare::reportDiffText(-3), QStringLiteral("-0.3"));
    EXPECT_EQ(compare::reportDiffText(25), QStringLiteral("2.5"));
    EXPECT_EQ(compare::reportDiffText(0), QStringLiteral("0.0"));
    EXPECT_EQ(compare::ambientText(QStringLiteral("5.2")), QStringLiteral("5.2"));
    EXPECT_EQ(compare::ambientText(QStringLiteral("-0.5")), QStringLiteral("-0.5"));
    EXPECT_EQ(compare::ambientText(QStringLiteral("0")), QStringLiteral("0.0"));
    EXPECT_EQ(compare::ambientText(QStringLiteral("无效")), QStringLiteral("无效"));
    EXPECT_EQ(compare::ambientText(QStringLiteral(" ")), QStringLiteral(" "));
    // A single column only gives the letter A, and seven layers carry the labels on to A-6层 and
    // A-7层.
    grid(0, 3, 1, 7);
    s.DiffTemps[0] = 32767;
    const compare::ComparisonRows r = compare::getWCompRows(s, h);
    EXPECT_EQ(at(r.valueRows[5], 18), QStringLiteral("A-6层"));
    EXPECT_EQ(at(r.valueRows[6], 18), QStringLiteral("A-7层"));
    EXPECT_EQ(at(r.valueRows[0], 8), QStringLiteral("无效"));  // N = 3: row 0 in KuL8
}

// Runs on a real station file. Each test builds its houses, calls compared, then prepares the
// report with the shared CompareState.
struct Reports : ::testing::Test {
    ReportStation st;
    compare::CompareState c;
    compare::ReportHeader header{QStringLiteral("晴"), QStringLiteral("示范粮库")};

    // Two measurements of `no`: every point 20.0 at the first time and
    // 18.5 at the second, point 0 invalid at the second.
    void compared(int no, int points) {
        std::map<int, int> first, second;
        for (int i = 0; i < points; ++i) {
            first[i] = 200;
            second[i] = i == 0 ? 32767 : 185;
        }
        // The first measurement is the newer one. Its points read 200 and the second's read 185,
        // so each valid difference is 1.5.
        st.measurement(no, "2024-05-03 08:00:00", first, {22.5f, 25.0f, 61.0f, 70.0f});
        st.measurement(no, "2024-05-01 08:00:00", second, {20.0f, 28.0f, 60.0f, 3276.6f});
        st.open();
        st.s.CurHouseNo = static_cast<std::int16_t>(no);
        st.s.CurHouseName = QStringLiteral("%1号仓").arg(no);
        st.s.CurHouseKind = core::HouseKindOf(st.s.CurHouseNo, st.s);
        core::LoadHouseGeometry(st.s.CurHouseName, st.s);
        st.s.CompareMode = true;
        // confirmComparison takes the times in the picker's 年月日 form and must accept them before
        // any report is prepared.
        ASSERT_EQ(compare::confirmComparison(QStringLiteral("2024年05月03日 08:00:00"),
                                             QStringLiteral("2024年05月01日 08:00:00"), st.s, c),
                  compare::ConfirmResult::Accepted);
    }
};

// Five rows per line give DataRComp10. A prepared report clears CompareMode and writes one
// tabwencomp row per value row, 12 here, plus one jcsj row naming the house.
TEST_F(Reports, FlatStorehouseToPdf) {
    st.house(3, 5, 4, 3);
    st.addHouses();
    compared(3, 60);
    compare::PreparedReport r = compare::prepareComparisonReport(st.s, c, header);
    ASSERT_TRUE(r.design.has_value()) << r.message.toStdString();
    EXPECT_EQ(*r.design, ComparisonDesign::DataRComp10);
    EXPECT_FALSE(st.s.CompareMode);
    EXPECT_FALSE(c.holdingShown);  // the shown readings are back
    EXPECT_EQ(st.count("tabwencomp"), 12);
    EXPECT_EQ(st.column("jcsj", "housename"), QStringList{"3号仓"});
    // The report tables are closed before the PDF text is read back.
    reports::CloseReportTables(st.s);
    EXPECT_EQ(r.doc.name, QStringLiteral("DataRComp10"));
    const QString text = pdfText(r.doc);
    for (const char* s :
         {"示范粮库", "温差报表", "2024年05月03日 08:00:00", "2024年05月01日 08:00:00", "D-1层",
          "A-3层", "温差分析", "仓温差", "制表时间"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(s))) << s;
    // D-1层: row 0 invalid at the second time (KuL10, the rightmost), the
    // other rows 1.5; the air differences below.
    const QString d1 = text.section(QStringLiteral("D-1层"), 1).section(QLatin1Char('\n'), 0, 0);
    // D-1层 holds points 0, 12, 24, 36 and 48. Only point 0 is 32767 at the second time, and row 0
    // prints last.
    EXPECT_EQ(d1.simplified(), QStringLiteral("1.5 1.5 1.5 1.5 无效"));
    const QString air = text.section(QStringLiteral("仓温差"), 1).section(QLatin1Char('\n'), 0, 0);
    // 22.5−20.0, 25.0−28.0 and 61.0−60.0 give the 2.5, −3.0 and 1.0 read back here.
    EXPECT_EQ(air.simplified(), QStringLiteral("2.5 气温差 -3.0 仓湿差 1.0 气湿差"));
}

// Thirteen cables by 8 layers give 8 positions per line and so DataRWComp. The silo weather is set
// after the comparison is confirmed but before the report is prepared.
TEST_F(Reports, SiloToPdf) {
    st.house(7, 1, 13, 8, 1);
    st.addHouses();
    compared(7, 13 * 8);
    st.s.SiloWeather = QStringLiteral("阴");
    compare::PreparedReport r = compare::prepareComparisonReport(st.s, c, header);
    ASSERT_TRUE(r.design.has_value()) << r.message.toStdString();
    EXPECT_EQ(*r.design, ComparisonDesign::DataRWComp);
    reports::CloseReportTables(st.s);
    const QString text = pdfText(r.doc);
    for (const char* s : {"第1根", "第13根", "阴", "7号仓"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(s))) << s;
    const QString first = text.section(QStringLiteral("第1根"), 1).section(QLatin1Char('\n'), 0, 0);
    // Layer 0 of cable 1 is point 0, the invalid one, and it prints last.
    EXPECT_EQ(first.simplified(), QStringLiteral("1.5 1.5 1.5 1.5 1.5 1.5 1.5 无效"));
}

// The grid is checked against the reading arrays before any table is written. The refusal leaves
// ReportDataEnv null and both tables empty.
TEST_F(Reports, AGridBeyondTheReadingArraysPrintsNothing) {
    st.house(5, 5, 4, 3);
    st.addHouses();
    compared(5, 60);
    st.s.ColCount = 32767;  // a damaged layout row
    const compare::PreparedReport r = compare::prepareComparisonReport(st.s, c, header);
    EXPECT_FALSE(r.design.has_value());
    EXPECT_TRUE(r.message.startsWith(QStringLiteral("5号仓的布点"))) << r.message.toStdString();
    EXPECT_EQ(st.s.ReportDataEnv, nullptr);
    EXPECT_EQ(st.count("jcsj"), 0);
    EXPECT_EQ(st.count("tabwencomp"), 0);
}

// House 4's 17 rows by one column and one layer exceed every design, so the refusal is not flagged
// as a database failure.
TEST_F(Reports, TooManyPositionsAndAFailingWritePrintNothing) {
    st.house(4, 17, 1, 1);
    st.house(5, 5, 4, 3);
    st.addHouses();
    compared(4, 17);
    compare::PreparedReport r = compare::prepareComparisonReport(st.s, c, header);
    EXPECT_FALSE(r.design.has_value());
    EXPECT_EQ(r.message, compare::kTooManyPositionsText);
    EXPECT_FALSE(r.dbFailure);  // nothing to print, not a database it cannot read
    EXPECT_EQ(st.s.ReportDataEnv, nullptr);

    // A database refusing tabwencomp rows: nothing of the report is kept.
    st.station.exec(
        QStringLiteral("create trigger refuse before insert on tabwencomp begin "
                       "select raise(abort, 'refused'); end"));
    // House 5's geometry is loaded and CompareMode is set again. Its 5 rows have a design, so the
    // run reaches the tabwencomp writes that the trigger aborts.
    st.s.CurHouseNo = 5;
    st.s.CurHouseName = QStringLiteral("5号仓");
    core::LoadHouseGeometry(st.s.CurHouseName, st.s);
    st.s.CompareMode = true;
    r = compare::prepareComparisonReport(st.s, c, header);
    EXPECT_FALSE(r.design.has_value());
    EXPECT_FALSE(r.message.isEmpty());
    EXPECT_TRUE(r.dbFailure);  // orva-report's status 3, as for a lock met there
    EXPECT_EQ(st.s.ReportDataEnv, nullptr);
    EXPECT_EQ(st.count("jcsj"), 0);
    EXPECT_EQ(st.count("KuW"), 0);
    // A failed write leaves CompareMode set, while the printed flat report cleared it.
    EXPECT_TRUE(st.s.CompareMode);
}

// Another program holding the file while the report's rows are read: the
// database's failure, told as a lock (orva-report's status 3), never as a
// report with nothing to print.
TEST_F(Reports, AnotherProgramsLockIsTheDatabasesFailure) {
    auto& settings = platform::Settings::instance();
    // The override shortens the wait on a lock. It is cleared after the call so later tests run at
    // normal time.
    settings.setOverride(platform::Settings::kTimeScale, 0.01);  // a lock shows in 50 ms
    st.house(5, 5, 4, 3);
    st.addHouses();
    compared(5, 60);
    auto holder = db::Connection::open(st.station.databasePath(), testsupport::kKey);
    // Exclusive locking mode, an exclusive transaction and a write keep the file locked for the
    // whole report.
    holder->exec(QStringLiteral("PRAGMA locking_mode = EXCLUSIVE"));
    holder->exec(QStringLiteral("BEGIN EXCLUSIVE"));
    holder->exec(QStringLiteral("UPDATE StoreName SET StoreName = StoreName"));
    const compare::PreparedReport r = compare::prepareComparisonReport(st.s, c, header);
    // The lock is released before the checks, so a failing expectation cannot leave the file held.
    holder->rollback();
    settings.clearOverrides();
    EXPECT_FALSE(r.design.has_value());
    EXPECT_TRUE(r.dbFailure);
    EXPECT_TRUE(r.message.contains(db::kLockedText)) << r.message.toStdString();
    EXPECT_EQ(st.s.ReportDataEnv, nullptr);
}

}  // namespace
