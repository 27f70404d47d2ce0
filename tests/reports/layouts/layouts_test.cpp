// The six layouts over real work tables, read back from their PDFs.
#include <gtest/gtest.h>

#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <functional>

#include "core/mainmenu/report_choice.h"
#include "platform/dialogs.h"
#include "print/engine/fitted_text.h"
#include "print/engine/page_painter.h"
#include "reports/layouts/report_layouts.h"
#include "reports/layouts/stored_report.h"
#include "reports/session/report_session.h"
#include "tests/print/drawn_sizes.h"
#include "tests/print/pdf_text.h"
#include "tests/print/qt_print.h"
#include "tests/reports/report_station.h"

namespace {

using core::windows::WindowId;
using reporttest::pdfText;
using reporttest::ReportStation;

// Each test builds storehouses and measurements on its own station, calls st.open(), and then
// loads layouts through stored() or loadLayout.
struct Layouts : ::testing::Test {
    ReportStation st;

    // Writes one storehouse with a reading for each of its first rows × cols × layers points,
    // capped at the 512 blob slots. Readings cycle 150 to 199 by point index, so point 0 is 150
    // and point 51 is 151.
    void flat(int no, int rows, int cols, int layers) {
        st.house(no, rows, cols, layers);
        st.addHouses();
        std::map<int, int> r;
        for (int i = 0; i < rows * cols * layers && i < 512; ++i) r[i] = 150 + i % 50;
        st.measurement(no, "2024-05-01 08:30:00", r);
    }
    // Fills the report tables for one house on 2024-05-01 and loads the chosen layout. If the
    // report is refused, the EXPECT prints the reason and DataRC4 is loaded so the test can go on.
    // The tables are closed afterwards so the next stored() call starts from fresh tables.
    print::Document stored(reports::StoredReportKind kind, int no) {
        const reports::StoredReport r =
            reports::fillStoredReport(st.s, kind, static_cast<std::int16_t>(no), QDate(2024, 5, 1));
        EXPECT_TRUE(r.layout.has_value()) << r.reason.toStdString();
        print::Document d = reports::loadLayout(r.layout.value_or(WindowId::DataRC4), st.s, {});
        reports::CloseReportTables(st.s);
        return d;
    }
};

// The layout follows the grid: 13 rows give DataRlen16, 3 rows give DataRlen10, and the silo of 12
// layers gives DataRlen13.
TEST_F(Layouts, StorehouseLayoutFollowsTheCountAndPrintsItsColumnHeadings) {
    flat(1, 13, 2, 3);
    flat(2, 3, 2, 4);
    st.house(5, 4, 6, 12, 1, QStringLiteral("5号筒仓"));
    st.addHouses();
    st.measurement(5, "2024-05-01 08:30:00", {{0, 180}});
    st.open();

    const print::Document thirteen = stored(reports::StoredReportKind::Storehouse, 1);
    EXPECT_EQ(thirteen.name, QStringLiteral("DataRlen16"));
    EXPECT_EQ(thirteen.caption, QStringLiteral("仓房打印"));
    const QString text = pdfText(thirteen);
    // The sixteen column numbers must appear in order, separated only by whitespace; \b stops a
    // match inside longer numbers such as 116.
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral(
        "\\b1\\s+2\\s+3\\s+4\\s+5\\s+6\\s+7\\s+8\\s+9\\s+10\\s+11\\s+12\\s+13\\s+14\\s+"
        "15\\s+16\\b"))))
        << text.toStdString();
    for (const char* s : {"1号仓", "粮温报表", "A-1层", "B-3层", "无四层",
                          "*表示层高温、#表示层低温", "科长意见", "制表时间"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(s))) << s;

    const print::Document three = stored(reports::StoredReportKind::Storehouse, 2);
    EXPECT_EQ(three.name, QStringLiteral("DataRlen10"));
    EXPECT_EQ(three.caption, QStringLiteral("DataReport1"));

    // A silo goes by its layers: 12 → the 12-column layout, one row per cable.
    const print::Document siloDoc = stored(reports::StoredReportKind::Storehouse, 5);
    EXPECT_EQ(siloDoc.name, QStringLiteral("DataRlen13"));
    const QString siloText = pdfText(siloDoc);
    EXPECT_TRUE(siloText.contains(QStringLiteral("第6根")));
    // Readings are stored in tenths, so the silo's 180 is printed as 18.0.
    EXPECT_TRUE(siloText.contains(QStringLiteral("18.0")));
}

// A storehouse longer than the layout's columns, or of more layers than the
// cable layout's, prints every stored reading: each point's own value is
// found in the PDF.
TEST_F(Layouts, EveryReadingOfALargeGridIsPrinted) {
    const struct {
        reports::StoredReportKind kind;
        int rows, cols, layers;
        // Each case's data is larger than one layout block. The label names a block that can only
        // exist if the remaining points were laid out on further rows.
        const char* continuation;  // a label of the rows that carry the rest
    } cases[] = {
        {reports::StoredReportKind::Storehouse, 25, 5, 4, "E-1层 17-25"},
        {reports::StoredReportKind::Storehouse, 40, 1, 2, "A-2层 33-40"},
        {reports::StoredReportKind::Cable, 2, 3, 7, "1（5-7层）"},
    };
    // Point counts are 25×5×4 = 500, 40×1×2 = 80 and 2×3×7 = 42, all within the 512 slots, so
    // every point has a distinct reading.
    auto pointsOf = [](const auto& c) { return c.rows * c.cols * c.layers; };
    int no = 0;
    // House numbers run 1, 2, 3 in case order; the second loop rebuilds the same numbers to match
    // each case with its house.
    for (const auto& c : cases) {
        st.house(++no, c.rows, c.cols, c.layers);
        st.addHouses();
        std::map<int, int> r;  // every point its own reading: 10.0, 10.1, …
        for (int i = 0; i < pointsOf(c); ++i) r[i] = 100 + i;
        st.measurement(no, "2024-05-01 08:30:00", r);
    }
    st.open();
    no = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(++no);
        const QString text = pdfText(stored(c.kind, no));
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.continuation))) << c.continuation;
        for (int i = 0; i < pointsOf(c); ++i) {
            // Reading 100 + i in tenths: point 0 prints 10.0 and point 499 prints 59.9.
            const QString value = QString::number((100 + i) / 10.0, 'f', 1);
            // The value is escaped because '.' is a regex character. The guards forbid a digit or
            // dot before and a digit after, so 10.1 is not found inside 110.1 or 10.12.
            EXPECT_TRUE(text.contains(QRegularExpression(
                QStringLiteral("(^|[^\\d.])%1([^\\d]|$)").arg(QRegularExpression::escape(value)))))
                << value.toStdString();
        }
    }
}

// Names as long as their boxes take (255 characters) are printed no smaller
// than the smallest print size, in the storehouse report, the cable report
// and 仓房管理信息 alike, and are seen on the page.
TEST_F(Layouts, LongNamesArePrintedAtAReadableSize) {
    // Each name is 255 copies of one character, so a single character identifies which name a
    // drawn run belongs to.
    const QString depot(255, QChar(0x7532));     // 甲
    const QString house(255, QChar(0x4E59));     // 乙
    const QString measurer(255, QChar(0x4E19));  // 丙
    const QString keeper(255, QChar(0x4E01));    // 丁
    st.house(1, 3, 2, 4, 0, house);
    st.addHouses();
    // Added directly rather than through measurement(), because that helper always writes 李四 as
    // the measurer; here the long name goes into JianCR.
    st.station.addMeasurement(1, QStringLiteral("2024-05-01 08:30:00"),
                              reporttest::blobOf({{0, 180}, {1, 190}}),
                              {{"InTemperature", 20.5f},
                               {"OutTemperature", 25.0f},
                               {"InHumidity", 60.0f},
                               {"OutHumidity", 70.0f},
                               {"TianQ", QStringLiteral("晴")},
                               {"JianCR", measurer}});
    st.grainRecord(1, QStringLiteral("小麦"), keeper);
    st.open();
    // Set on the session after open(), so every report below reads the long depot name.
    st.s.DepotTitle = depot;
    const struct {
        const char* what;
        std::function<print::Document()> doc;
        // The characters each report is expected to print; the measurer's name is checked only in
        // the storehouse report.
        QList<QChar> names;
    } cases[] = {
        {"storehouse report",
         [&] { return stored(reports::StoredReportKind::Storehouse, 1); },
         {depot[0], house[0], measurer[0], keeper[0]}},
        {"cable report",
         [&] { return stored(reports::StoredReportKind::Cable, 1); },
         {depot[0], house[0], keeper[0]}},
        {"management",
         [&] { return reports::loadLayout(WindowId::DataRnew, st.s, depot); },
         {depot[0], house[0], keeper[0]}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto runs = reporttest::DrawnRuns::of(c.doc());
        QString all;
        for (const auto& r : runs) all += r.text;
        for (const QChar name : c.names) {
            SCOPED_TRACE(QString(name).toStdString());
            // 100 points is the starting value, so a name drawn nowhere passes this size check. It
            // then fails the next check, because its character count is 0 and no ellipsis follows
            // it.
            double smallest = 100;
            for (const auto& r : runs)
                if (r.text.contains(name)) smallest = std::min(smallest, r.points);
            EXPECT_GE(smallest, print::kSmallestPrintPoints);
            // Whole, or its beginning cut visibly.
            EXPECT_TRUE(all.count(name) >= 255 ||
                        all.contains(QRegularExpression(QStringLiteral("%1{5,}\u2026").arg(name))))
                << all.count(name);
        }
    }
}

TEST_F(Layouts, CableLayoutsPrintTheLegendAndThePageNumbers) {
    // House 6 has 2×2 cables and 5 layers, which gives the other cable layout.
    flat(4, 6, 6, 3);  // 36 cables: two pages
    flat(6, 2, 2, 5);
    st.open();
    const print::Document rc3 = stored(reports::StoredReportKind::Cable, 4);
    EXPECT_EQ(rc3.name, QStringLiteral("DataRC3"));
    EXPECT_EQ(rc3.caption, QStringLiteral("电缆打印"));
    ASSERT_EQ(rc3.pages.size(), 2u);
    const QString text = pdfText(rc3);
    for (const char* s : {"4号仓", "粮温报表", "检测日期:", "2024年05月01日 08:30:00", "电缆号",
                          "3层温度", "*表示层高温、#表示层低温", "保管员:", "页"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(s))) << s;
    // With 3 layers the layout has no fourth layer column.
    EXPECT_FALSE(text.contains(QStringLiteral("4层温度")));
    // The footer reads 页 followed by 2 / 2, with any spacing, on the last of the two pages.
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("页\\s+2\\s*/\\s*2"))));

    const print::Document rc4 = stored(reports::StoredReportKind::Cable, 6);
    EXPECT_EQ(rc4.name, QStringLiteral("DataRC4"));  // five layers: four columns
    EXPECT_TRUE(pdfText(rc4).contains(QStringLiteral("4层温度")));
}

TEST_F(Layouts, ManagementListsEveryStorehouseWithItsGrainRecords) {
    flat(1, 3, 2, 4);
    flat(2, 3, 2, 4);
    st.grainRecord(1, QStringLiteral("小麦"), QStringLiteral("王五"));
    st.open();
    // 示范粮库 in the text is the depot title that ReportStation sets by default, read back through
    // managementDepotName.
    const print::Document d =
        reports::loadLayout(WindowId::DataRnew, st.s, reports::managementDepotName(st.s));
    EXPECT_EQ(d.caption, QStringLiteral("仓房管理信息"));
    const QString text = pdfText(d);
    for (const char* s : {"示范粮库", "仓房管理信息", "1号仓", "2号仓", "小麦", "王五", "房式仓",
                          "蛋白质溶解比率:", "页码"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(s))) << s;
    // Only house 1 has a grain record, so there is one block, yet both houses get a header.
    EXPECT_EQ(text.count(QStringLiteral("粮食名称:")), 1) << "one grain record, one block";
    EXPECT_EQ(text.count(QStringLiteral("仓房名称:")), 2);
}

// Four storehouses of one grain record each, as the demo depot has them: the
// fourth storehouse's header would fit at the foot of page 1, its block not.
// It opens page 2 with its block, never a block without its storehouse.
TEST_F(Layouts, ManagementKeepsAStorehouseWithItsFirstGrainRecord) {
    // Four houses, each with one grain record, make the management report run onto a second page.
    for (int no = 1; no <= 4; ++no) st.house(no, 3, 2, 4);
    st.addHouses();
    for (int no = 1; no <= 4; ++no)
        st.grainRecord(no, QStringLiteral("小麦"), QStringLiteral("王五"));
    st.open();
    const print::Document d =
        reports::loadLayout(WindowId::DataRnew, st.s, reports::managementDepotName(st.s));
    ASSERT_EQ(d.pages.size(), 2u);
    for (size_t p = 0; p < d.pages.size(); ++p) {
        int headers = 0, blocks = 0;
        for (const print::PageItem& it : d.pages[p].items) {
            // Items are counted by exact text. On each page, headers equal blocks only if no
            // header was left at a page foot without its block.
            headers += it.text == QStringLiteral("仓房名称:");
            blocks += it.text == QStringLiteral("粮食名称:");
        }
        EXPECT_EQ(headers, blocks) << "page " << p + 1;
    }
}

// A value another program left in the file, changed one at a time: the
// storehouse, cable and management reports refuse naming the storehouse,
// the column and the value as it is stored, write no report row and print
// nothing; never a number the value was turned into, never an empty grid
// or another storehouse's readings under the storehouse's name.
TEST(StoredValuesInReports, RefusedAsStored) {
    // Every case starts from a fresh station: two houses, one measurement each, and a grain record
    // for house 1. Each case then changes one stored value, or two for the duplicate-number cases,
    // and checks for the expected phrase in the refusal.
    enum Report { Storehouse, Cable, Management };
    const struct {
        const char* spoil;
        Report report;
        const char* says;
    } cases[] = {
        {"UPDATE BuildInfor SET BudianWidth = 2.5 WHERE HouseNu = 1", Storehouse,
         "仓房布点中仓房“1号仓”的“宽/电缆数”（表BuildInfor的BudianWidth列）的值“2.5”不是1到512"
         "的整数，不能生成报表。"},
        {"UPDATE BuildInfor SET HouseKind = 2.5 WHERE HouseNu = 1", Cable,
         "“仓类型”（表BuildInfor的HouseKind列）的值“2.5”不是0到2的整数"},
        {"UPDATE BuildInfor SET HouseKind = NULL WHERE HouseNu = 1", Storehouse,
         "仓房布点中仓房“1号仓”的“仓类型”（表BuildInfor的HouseKind列）没有值，应是0到2的整数，"
         "不能生成报表。"},
        {"UPDATE BuildInfor SET HouseNo = '9号仓', HouseNu = 9 WHERE HouseNu = 1", Cable,
         "仓房“1号仓”在仓房布点中没有布点：表BuildInfor中没有仓名称为“1号仓”的行，也没有仓编号为1的"
         "行，不能生成报表。"},
        {"UPDATE BuildInfor SET BudianHeigh = x'00ff' WHERE HouseNu = 1", Storehouse,
         "“高/层数”（表BuildInfor的BudianHeigh列）的值“二进制数据”不是1到255的整数"},
        {"UPDATE WenSWz SET CableDirection = 1.5 WHERE HouseNo = 1", Cable,
         "“电缆方向”（表WenSWz的CableDirection列）的值“1.5”不是1到4的整数"},
        {"UPDATE BuildInfor SET HouseNo = 'abc' WHERE HouseNu = 1", Storehouse,
         "仓房布点中仓编号为1的仓房的“仓名称”（表BuildInfor的HouseNo列）的值“abc”不是仓房信息中"
         "的仓名“1号仓”，不能生成报表。"},
        {"UPDATE BuildInfor SET HouseNo = '2号仓' WHERE HouseNu = 1", Cable,
         "（表BuildInfor的HouseNo列）的值“2号仓”不是仓房信息中的仓名“1号仓”"},
        {"UPDATE BuildInfor SET HouseNo = NULL WHERE HouseNu = 1", Storehouse,
         "（表BuildInfor的HouseNo列）没有值，应是仓房信息中的仓名“1号仓”"},
        {"UPDATE StoreHouse SET HouseNo = 1 WHERE HouseName = '2号仓';"
         "UPDATE BuildInfor SET HouseNu = 1 WHERE HouseNo = '2号仓'",
         Storehouse,
         "仓房“1号仓”和仓房“2号仓”的编号相同：仓房信息中的“仓库编号”（表StoreHouse的HouseNo列）"
         "都是“1”"},
        {"UPDATE BuildInfor SET HouseNu = 1 WHERE HouseNo = '2号仓'", Cable,
         "仓房“1号仓”和仓房“2号仓”的编号相同：仓房布点中的“仓编号”（表BuildInfor的HouseNu列）都是"
         "“1”"},
        {"UPDATE TestData SET InTemperature = 'abc'", Storehouse,
         "仓房“1号仓”2024年05月01日 08:30:00检测的“仓温”（表TestData的InTemperature列）的值“abc”"
         "不是-50到100之间的数，不能生成报表。"},
        {"UPDATE TestData SET InTemperature = NULL", Cable,
         "“仓温”（表TestData的InTemperature列）没有值"},
        {"UPDATE TestData SET InTemperature = 1e308", Storehouse, "的值“1e+308”"},
        {"UPDATE TestData SET InTemperature = 2147483648", Storehouse, "的值“2147483648”"},
        {"UPDATE TestData SET OutHumidity = x'00ff'", Cable,
         "“气湿”（表TestData的OutHumidity列）的值“二进制数据”"},
        {"UPDATE GrainInfoHS SET Moisture = '１２'", Storehouse,
         "粮情信息中仓房“1号仓”的“当前水分”（表GrainInfoHS的Moisture列）的值“１２”不是0到100之间"
         "的数，不能生成报表。"},
        {"UPDATE GrainInfoHS SET GrainCount = 'abc'", Management,
         "粮情信息中仓房“1号仓”的“实库存量”（表GrainInfoHS第1行GrainCount列）的值“abc”"},
        {"UPDATE GrainInfoHS SET Moisture = 'abc'", Management, "“当前水分”"},
        {"UPDATE GrainInfoHS SET HouseNo = 0", Management,
         "粮情信息中的“仓库编号”（表GrainInfoHS第1行HouseNo列）的值“0”不是仓房信息中任何仓房的"
         "编号，不能生成报表。"},
        {"UPDATE GrainInfoHS SET HouseNo = NULL", Management,
         "（表GrainInfoHS第1行HouseNo列）没有值"},
        {"UPDATE GrainInfoHS SET HouseNo = 2.5", Management,
         "（表GrainInfoHS第1行HouseNo列）的值“2.5”"},
        {"UPDATE StoreHouse SET HouseNo = 'abc' WHERE HouseName = '1号仓'", Management,
         "仓房信息中仓房“1号仓”的“仓库编号”（表StoreHouse的HouseNo列）的值“abc”不是1到32767的整数"},
        {"UPDATE StoreHouse SET HouseNo = 0 WHERE HouseName = '1号仓'", Management, "的值“0”"},
        {"UPDATE StoreHouse SET HouseNo = 2.5 WHERE HouseName = '1号仓'", Management, "的值“2.5”"},
        {"UPDATE StoreHouse SET HouseNo = 1 WHERE HouseName = '2号仓'", Management,
         "仓房“1号仓”和仓房“2号仓”的编号相同"},
        {"UPDATE StoreHouse SET StoreCount = 2.5 WHERE HouseNo = 1", Management,
         "“设计容量”（表StoreHouse的StoreCount列）的值“2.5”"},
        {"UPDATE StoreHouse SET HuoWW = 2.5 WHERE HouseNo = 1", Management,
         "仓房“1号仓”的“货位个数”（表StoreHouse的HuoWW列）的值“2.5”"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.spoil);
        ReportStation st;
        st.house(1, 3, 2, 4);
        st.house(2, 3, 2, 4);
        st.addHouses();
        st.measurement(1, "2024-05-01 08:30:00", {{0, 150}});
        st.measurement(2, "2024-05-01 08:30:00", {{0, 160}});
        st.grainRecord(1, QStringLiteral("小麦"), QStringLiteral("王五"));
        // Split at ';' so a case can run two UPDATEs, one after the other, to give two houses the
        // same number.
        for (const QString& statement : QString::fromUtf8(c.spoil).split(QLatin1Char(';')))
            st.station.exec(statement);
        st.open();
        platform::ScopedScriptedDialogs dialogs;
        QString told;
        if (c.report == Management) {
            // The management refusal text is taken from managementRefusal, and loading the layout
            // must throw DbError.
            told = reports::managementRefusal(st.station.conn());
            EXPECT_THROW(reports::loadLayout(WindowId::DataRnew, st.s, QString()), db::DbError);
        } else {
            const reports::StoredReport r =
                reports::fillStoredReport(st.s,
                                          c.report == Cable ? reports::StoredReportKind::Cable
                                                            : reports::StoredReportKind::Storehouse,
                                          1, QDate(2024, 5, 1));
            EXPECT_FALSE(r.layout);
            told = r.reason;
            reports::CloseReportTables(st.s);
            // A refused report leaves LiangQTable empty, so no partial rows remain to be printed.
            EXPECT_EQ(st.count(QStringLiteral("LiangQTable")), 0);
        }
        EXPECT_TRUE(told.contains(QString::fromUtf8(c.says))) << told.toStdString();
        // The refusal is only returned as text; no case may show a dialog.
        EXPECT_TRUE(dialogs.dialogs.texts().isEmpty())
            << dialogs.dialogs.texts().join('|').toStdString();
    }
}

TEST_F(Layouts, ASecondLoadShowsTheRowsOfTheSecondReport) {
    flat(1, 3, 2, 4);
    flat(2, 3, 2, 4);
    st.open();
    const QString first = pdfText(stored(reports::StoredReportKind::Cable, 1));
    const QString second = pdfText(stored(reports::StoredReportKind::Cable, 2));
    EXPECT_TRUE(first.contains(QStringLiteral("1号仓")));
    EXPECT_TRUE(second.contains(QStringLiteral("2号仓")));
    // 1号仓 must be absent from the second report, so its rows must have replaced the first report's
    // rather than been added to them.
    EXPECT_FALSE(second.contains(QStringLiteral("1号仓")));
}

// The depot name, however long, is printed clear of the emblem beside it,
// and still centred across the page.
TEST(StorehouseLayouts, TheDepotNameKeepsClearOfTheEmblem) {
    // Checks each of the three storehouse layouts by the level-0 header's picture and its HuName
    // field.
    for (WindowId id : {WindowId::DataRlen10, WindowId::DataRlen13, WindowId::DataRlen16}) {
        SCOPED_TRACE(reports::layoutName(id).toStdString());
        const print::BandedLayout l = reports::makeLayout(id);
        QRect emblem, name;
        for (const print::BandItem& it : l.levels.at(0).header.items) {
            if (it.kind == print::BandItemKind::Picture) emblem = it.rect;
            if (it.kind == print::BandItemKind::Field && it.text == QStringLiteral("HuName"))
                name = it.rect;
        }
        ASSERT_FALSE(emblem.isNull());
        ASSERT_FALSE(name.isNull());
        EXPECT_FALSE(name.intersects(emblem));
        // QRect::right() is left + width − 1, so this says 2 × left + width = reportWidth: equal
        // space on both sides. For example, a width of 6000 in a 10000 report needs left = 2000.
        EXPECT_EQ(name.left() + name.right() + 1, l.reportWidth);
    }
}

TEST(ReportLayoutChoice, ByCount) {
    const struct {
        int n;
        // The expected layout for each count; 2 and 7 both go to DataRlen16, not to the smaller
        // layouts near them.
        WindowId layout;
    } cases[] = {{3, WindowId::DataRlen10},  {5, WindowId::DataRlen10},  {10, WindowId::DataRlen10},
                 {6, WindowId::DataRlen13},  {9, WindowId::DataRlen13},  {11, WindowId::DataRlen13},
                 {12, WindowId::DataRlen13}, {13, WindowId::DataRlen16}, {2, WindowId::DataRlen16},
                 {20, WindowId::DataRlen16}, {7, WindowId::DataRlen16}};
    for (const auto& c : cases)
        EXPECT_EQ(reports::layoutName(core::mainwin::storehouseReportFor(c.n)),
                  reports::layoutName(c.layout))
            << c.n;
}

}  // namespace
