// The monthly summary over a real station: one row per storehouse in the
// plan recordset's order, rows without a measurement keeping their name,
// the typed date checked, and the document's title block and date line in
// the PDF.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QTemporaryDir>

#include <QFontMetricsF>

#include "platform/dialogs.h"
#include "print/engine/fitted_text.h"
#include "print/engine/fonts.h"
#include "print/engine/page_painter.h"
#include "reports/summary/summary_report.h"
#include "tests/print/pdf_text.h"
#include "tests/print/qt_print.h"
#include "tests/reports/report_station.h"

namespace {

using reporttest::ReportStation;
using namespace reports;
using print::Document;
using print::fitText;
using print::GridModel;
using print::ItemKind;
using print::kTextInsetTwips;
using print::Page;
using print::PageItem;
using print::reportFont;
using print::writePdf;

// summaryDateOf turns the three typed boxes into an optional date. Unpadded month and day are
// accepted, while month 13, 29 February of the non-leap 2023, 31 April, a year not in ASCII digits
// and an empty day box each give no value.
TEST(SummaryDate, TheBoxesMustNameADay) {
    const struct {
        const char *y, *m, *d;
        bool valid;
    } cases[] = {
        {"2024", "05", "01", true},  {"2024", "5", "1", true},    {"2024", "13", "01", false},
        {"2023", "02", "29", false}, {"2024", "04", "31", false}, {"二〇二四", "05", "01", false},
        {"2024", "05", "", false},
    };
    for (const auto& c : cases) {
        const auto d =
            summaryDateOf(QString::fromUtf8(c.y), QString::fromUtf8(c.m), QString::fromUtf8(c.d));
        EXPECT_EQ(d.has_value(), c.valid) << c.y << "-" << c.m << "-" << c.d;
    }
    const auto d =
        summaryDateOf(QStringLiteral("2024"), QStringLiteral("05"), QStringLiteral("01"));
    // From padded boxes the result carries both the dashed text and the same day as a QDate.
    EXPECT_EQ(d->text, QStringLiteral("2024-05-01"));
    EXPECT_EQ(d->day, QDate(2024, 5, 1));
}

// Fixture station: twelve storehouses, ten of them measured at 08:30 on 2024-05-01, which is the
// day every test here summarises.
struct Summary : ::testing::Test {
    ReportStation st;
    void SetUp() override {
        // Twelve storehouses, 3号仓 with three layers; 11号仓 and 12号仓 not measured.
        for (int no = 1; no <= 12; ++no) st.house(no, 2, 3, no == 3 ? 3 : 4);
        st.addHouses();
        for (int no = 1; no <= 10; ++no) {
            std::map<int, int> r;
            // Readings are tenths that rise with storehouse and point, e.g. storehouse 1 reads 151
            // to 174 over its 24 points.
            for (int i = 0; i < 24; ++i) r[i] = 150 + no + i;
            st.measurement(no, "2024-05-01 08:30:00", r);
        }
        // A later measurement the same day is not the one summarised.
        st.measurement(1, "2024-05-01 15:00:00", {{0, 400}}, {99, 99, 99, 99});
        // Storehouse 11's only measurement falls on the next day, so for 2024-05-01 it counts as
        // unmeasured like storehouse 12.
        st.measurement(11, "2024-05-02 08:30:00", {{0, 200}});
        st.grainRecord(2, QStringLiteral("小麦"), QStringLiteral("王五"));
        st.open();
    }
    // Row 0 holds the captions, so the search starts at row 1; -1 means no row bears the name,
    // which the callers' ASSERT_GT catches.
    int rowOf(const GridModel& g, const QString& name) {
        for (int r = 1; r < g.rows(); ++r)
            if (g.text(r, 0) == name) return r;
        return -1;
    }
};

TEST_F(Summary, OneRowPerStorehouseAndUnmeasuredOnesKeepOnlyTheirName) {
    const GridModel g = summaryGrid(st.s, QDate(2024, 5, 1));
    // 13 rows are the caption row plus one per storehouse, the two unmeasured ones included.
    ASSERT_EQ(g.rows(), 13);
    ASSERT_EQ(g.cols(), 20);
    EXPECT_EQ(g.text(0, 13), QStringLiteral(" 仓温"));
    EXPECT_EQ(g.text(0, 19), QStringLiteral("粮情建议"));
    EXPECT_EQ(g.colWidth(0), 500);
    EXPECT_EQ(g.colWidth(17), 700);
    EXPECT_EQ(g.rowHeight(1), 350);
    // The recordset's order compares names as text.
    EXPECT_LT(rowOf(g, QStringLiteral("10号仓")), rowOf(g, QStringLiteral("2号仓")));
    for (const char* unmeasured : {"11号仓", "12号仓"}) {
        const int r = rowOf(g, QString::fromUtf8(unmeasured));
        ASSERT_GT(r, 0);
        for (int c = 1; c < 20; ++c) EXPECT_EQ(g.text(r, c), QString()) << unmeasured << c;
    }
    const int one = rowOf(g, QStringLiteral("1号仓"));
    // The 15:00 round stored 99 for the air, so 20.5 shows the 08:30 round was the one read.
    EXPECT_EQ(g.text(one, 13), QStringLiteral("20.5"));  // the day's first measurement
    EXPECT_EQ(g.text(one, 16), QStringLiteral("李四"));
    EXPECT_EQ(g.text(one, 19), QString());
    const int three = rowOf(g, QStringLiteral("3号仓"));
    // Columns 10 to 12 say "无四层" only for the three-layer storehouse; a four-layer one gets
    // figures there.
    for (int c = 10; c <= 12; ++c) EXPECT_EQ(g.text(three, c), QStringLiteral("无四层"));
    EXPECT_NE(g.text(rowOf(g, QStringLiteral("4号仓")), 10), QStringLiteral("无四层"));
    const int two = rowOf(g, QStringLiteral("2号仓"));
    EXPECT_EQ(g.text(two, 17), QStringLiteral("小麦"));
    EXPECT_EQ(g.text(two, 18), QStringLiteral("1200.5"));
    // summaryGrid also writes the day into the session's ReportDate in the 年月日 form.
    EXPECT_EQ(st.s.ReportDate, QStringLiteral("2024年05月01日"));
}

// A storehouse whose grid or number no window takes keeps only its name,
// and every such storehouse is told once, at the end, by name, column and
// value; the others are summarised.
TEST_F(Summary, StorehousesWithValuesNoWindowTakesAreLeftOutAndTold) {
    // Three kinds of bad data: a layout length of 0, a storehouse number that no longer matches
    // its layout row, and a non-numeric air temperature.
    st.station.exec(QStringLiteral("UPDATE BuildInfor SET BudianLong = 0 WHERE HouseNu = 4"));
    st.station.exec(QStringLiteral("UPDATE StoreHouse SET HouseNo = 32767 WHERE HouseNo = 5"));
    st.station.exec(QStringLiteral("UPDATE TestData SET InTemperature = 'abc' WHERE HouseNo = 3"));
    // The session is opened again after the edits to the file.
    st.open();
    // Dialogs raised during the summary are collected in dialogs.dialogs instead of being shown,
    // so their texts can be compared.
    platform::ScopedScriptedDialogs dialogs;
    const GridModel g = summaryGrid(st.s, QDate(2024, 5, 1));
    // One dialog only, listing the three storehouses in the grid's order, each with its table,
    // column and offending value.
    EXPECT_EQ(
        dialogs.dialogs.texts(),
        QStringList{QStringLiteral(
            "下列仓房没有汇总：\n"
            "仓房“3号仓”2024年05月01日 08:30:00检测的“仓温”（表TestData的InTemperature列）的值"
            "“abc”不是-50到100之间的数\n"
            "仓房布点中仓房“4号仓”的“长/"
            "圈数”（表BuildInfor的BudianLong列）的值“0”不是1到512的整数\n"
            "仓房“5号仓”的编号不一致：仓房信息中的“仓库编号”（表StoreHouse的HouseNo列）是“32767”，"
            "仓房布点中的“仓编号”（表BuildInfor的HouseNu列）是“5”")});
    for (const char* left : {"3号仓", "4号仓", "5号仓"}) {
        const int r = rowOf(g, QString::fromUtf8(left));
        ASSERT_GT(r, 0);
        for (int c = 1; c < 20; ++c) EXPECT_EQ(g.text(r, c), QString()) << left << c;
    }
    // The storehouses that were left out do not stop the rest: storehouse 6 still has its
    // operator.
    EXPECT_EQ(g.text(rowOf(g, QStringLiteral("6号仓")), 16), QStringLiteral("李四"));
}

TEST_F(Summary, DocumentIsLandscapeAndHoldsTheTitleBlockAndDateLine) {
    const GridModel g = summaryGrid(st.s, QDate(2024, 5, 1));
    const Document d = summaryDocument(g, QStringLiteral("示范粮库"), QStringLiteral("2024-05-01"),
                                       QDateTime(QDate(2024, 5, 3), QTime(9, 5, 7)));
    EXPECT_GT(d.paper.width(), d.paper.height());
    QStringList lines;
    for (const auto& it : d.pages.front().items) lines << it.text;
    // The title is led by 24 spaces and the two date lines by 46. The date caption puts
    // ideographic spaces (U+3000) around its colon.
    EXPECT_TRUE(
        lines.contains(QString(24, QLatin1Char(' ')) + QStringLiteral("示范粮库粮情信息汇总报表")));
    EXPECT_TRUE(lines.contains(QString(46, QLatin1Char(' ')) +
                               QStringLiteral("制表时间：2024-05-03 09:05:07")));
    EXPECT_TRUE(lines.contains(QString(46, QLatin1Char(' ')) +
                               QStringLiteral("检测日期\u3000：\u30002024-05-01")));

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("summary.pdf"));
    // An empty string from writePdf means the file was written.
    ASSERT_EQ(writePdf(d, pdf), QString());
    // A4 landscape: 842 points wide.
    const QString pages = reporttest::pdfInfo(pdf);
    // The width may print as 841 or 842 with decimals, depending on the PDF tool's rounding; 595
    // is the A4 short side in points.
    EXPECT_TRUE(
        pages.contains(QRegularExpression(QStringLiteral("Page size:\\s+84[12][.0-9]* x 595"))))
        << pages.toStdString();
    const QString out = reporttest::pdfText(pdf);
    EXPECT_TRUE(out.contains(QStringLiteral("示范粮库粮情信息汇总报表"))) << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("2024-05-01"))) << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("10号仓"))) << out.toStdString();
}

// A name wider than its column is printed in a smaller size, whole; every
// other text of the document fits its box as well.
TEST(SummaryPrint, EveryTextIsPrintedWhole) {
    ReportStation st;
    st.house(1, 2, 3, 4);
    // This storehouse's name is wider than the name column, which forces the document to fit it.
    st.house(5, 2, 3, 4, 0, QStringLiteral("5号筒仓"));
    st.addHouses();
    std::map<int, int> r;
    for (int i = 0; i < 24; ++i) r[i] = 180 + i;
    st.measurement(5, "2024-05-01 08:30:00", r);
    st.open();
    const GridModel g = summaryGrid(st.s, QDate(2024, 5, 1));
    const Document d = summaryDocument(g, QStringLiteral("示范粮库"), QStringLiteral("2024-05-01"),
                                       QDateTime(QDate(2024, 5, 3), QTime(9, 5, 7)));
    bool sawName = false;
    for (const Page& p : d.pages) {
        for (const PageItem& it : p.items) {
            if (it.kind != ItemKind::Text || it.text.isEmpty()) continue;
            const auto fitted = fitText(it.font, it.text, it.rect.size(), it.wrap);
            EXPECT_FALSE(fitted.cut) << it.text.toStdString();
            // Each line of the fitted text must fit inside the box once the inset is taken off
            // both sides.
            for (const QString& line : fitted.text.split('\n'))
                EXPECT_LE(QFontMetricsF(fitted.font).horizontalAdvance(line),
                          it.rect.width() - 2 * kTextInsetTwips)
                    << it.text.toStdString();
            if (it.text == QStringLiteral("5号筒仓")) {
                sawName = true;
                // A smaller pixel size than the report font shows the name was shrunk to fit, not
                // cut.
                EXPECT_LT(fitted.font.pixelSize(), reportFont(it.font).pixelSize());
            }
        }
    }
    // Without this check, a name that never reached the page would let the shrink check pass
    // unrun.
    EXPECT_TRUE(sawName);
}

}  // namespace
