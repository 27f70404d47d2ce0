#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "print/engine/fitted_text.h"
#include "print/engine/image_page.h"
#include "print/engine/page_painter.h"
#include "print/engine/paginate.h"
#include "print/engine/pdf_names.h"
#include "tests/print/drawn_sizes.h"

namespace {

using namespace print;

BandItem label(const QString& text, QRect r) {
    BandItem b;
    b.text = text;
    b.rect = r;
    return b;
}
BandItem field(const QString& column, QRect r) {
    BandItem b = label(column, r);
    b.kind = BandItemKind::Field;
    return b;
}

DataRow row(std::initializer_list<std::pair<const char*, QString>> values) {
    DataRow r;
    for (const auto& [k, v] : values) r.fields.insert(QString::fromLatin1(k).toLower(), v);
    return r;
}

// Paper 10000 twips high, margins 1000: 8000 twips of body and footer.
BandedLayout twoLevelLayout() {
    BandedLayout l;
    l.name = QStringLiteral("Test");
    l.paper = QSize(8000, 10000);
    l.reportHeader = {500, {label(QStringLiteral("REPORT"), {0, 0, 3000, 500})}};
    l.pageFooter = {300, {label(QStringLiteral("页 %p/%P"), {0, 0, 3000, 300})}};
    LevelBands parent, child;
    parent.header = {1000, {field(QStringLiteral("Name"), {0, 0, 3000, 500})}};
    parent.footer = {500, {label(QStringLiteral("END"), {0, 0, 3000, 500})}};
    child.detail = {400,
                    {field(QStringLiteral("No"), {0, 0, 1000, 400}),
                     field(QStringLiteral("name"), {1000, 0, 2000, 400})}};
    l.levels = {parent, child};
    return l;
}

std::vector<QStringList> texts(const Document& d) {
    std::vector<QStringList> out;
    for (const Page& p : d.pages) {
        QStringList t;
        for (const PageItem& it : p.items)
            if (it.kind == ItemKind::Text) t << it.text;
        out.push_back(t);
    }
    return out;
}

TEST(ReportEngine, RelateKeepsTheChildrenInTheirStoredOrderUnderEachKey) {
    std::vector<DataRow> parents{row({{"HouseName", "1号仓"}}), row({{"HouseName", "2号仓"}}),
                                 row({{"HouseName", "3号仓"}})};
    const std::vector<DataRow> children{
        row({{"HouseName", "2号仓"}, {"No", "9"}}), row({{"HouseName", "1号仓"}, {"No", "3"}}),
        row({{"HouseName", "2号仓"}, {"No", "1"}}), row({{"HouseName", "4号仓"}, {"No", "7"}})};
    relate(parents, children, QStringLiteral("HouseName"), QStringLiteral("housename"));
    ASSERT_EQ(parents[0].children.size(), 1u);
    ASSERT_EQ(parents[1].children.size(), 2u);
    EXPECT_EQ(parents[1].children[0].value(QStringLiteral("no")), QStringLiteral("9"));
    EXPECT_EQ(parents[1].children[1].value(QStringLiteral("no")), QStringLiteral("1"));
    EXPECT_TRUE(parents[2].children.empty());
}

TEST(ReportEngine, BandsThatDoNotFitStartTheNextPageAndPageNumbersAreFilledAfterwards) {
    // Body: 1000..8700 (footer 300 above the bottom margin). Report header
    // 500, group header 1000, then 400 per detail row.
    DataRow a = row({{"Name", "甲"}});
    for (int i = 1; i <= 14; ++i) a.children.push_back(row({{"No", QString::number(i)}}));
    DataRow b = row({{"Name", "乙"}});
    b.children.push_back(row({{"No", "1"}}));

    Document d = render(twoLevelLayout(), {a, b}, QDateTime(QDate(2024, 3, 5), QTime(8, 5, 9)));
    const auto t = texts(d);
    ASSERT_EQ(d.pages.size(), 2u);
    // Page 1: header 1000-1500, group 1500-2500, rows of 400 up to 8500: 15 fit, 14 used,
    // then the group footer (500) does not fit in 8100..8700? 2500 + 14*400 = 8100; 8100+500 = 8600
    // fits.
    EXPECT_EQ(t[0].first(), QStringLiteral("REPORT"));
    EXPECT_TRUE(t[0].contains(QStringLiteral("END")));
    EXPECT_EQ(t[0].last(), QStringLiteral("页 1/2"));
    // The second group's header (1000) no longer fits at 8600: page 2 starts with it.
    EXPECT_EQ(t[1].first(), QStringLiteral("乙"));
    EXPECT_FALSE(t[1].contains(QStringLiteral("REPORT")));
    EXPECT_EQ(t[1].last(), QStringLiteral("页 2/2"));
    // A field the detail row lacks comes from its parent row.
    EXPECT_TRUE(t[1].contains(QStringLiteral("乙")));
    EXPECT_EQ(t[1].count(QStringLiteral("乙")), 2);
    // The page footer sits at the bottom of every page.
    for (const Page& p : d.pages) EXPECT_EQ(p.items.back().rect.top(), 10000 - 1000 - 300);
}

// A group header never ends a page whose next page opens its block: it goes
// over with the block's first band (through an inner group's header too), or
// with its footer when the group has no rows.
TEST(ReportEngine, AGroupHeaderStaysWithTheFirstBandOfItsBlock) {
    const struct {
        const char* what;
        int innerHeader;  // the height of a group level between the two; 0: none
        int rowsBefore;   // the rows of the group before
        int rowsAfter;    // the rows of the group whose header is watched
        size_t headerPage;
        const char* firstBand;  // the text that follows the header on its page
    } cases[] = {
        {"the header and its first row fit", 0, 10, 1, 0, "1"},
        {"the header fits, its first row does not", 0, 11, 1, 1, "1"},
        {"the header and an inner header fit, the first row does not", 600, 8, 1, 1, "内"},
        {"a group without rows: the header fits, its footer does not", 0, 11, 0, 1, "END"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BandedLayout l = twoLevelLayout();
        auto group = [&](const char* name, int rows) {
            DataRow g = row({{"Name", name}});
            std::vector<DataRow> details;
            for (int i = 1; i <= rows; ++i) details.push_back(row({{"No", QString::number(i)}}));
            if (c.innerHeader == 0) {
                g.children = details;
            } else {
                DataRow inner = row({{"Sub", "内"}});
                inner.children = details;
                g.children = {inner};
            }
            return g;
        };
        if (c.innerHeader > 0) {
            LevelBands inner;
            inner.header = {c.innerHeader, {field(QStringLiteral("Sub"), {0, 0, 3000, 500})}};
            l.levels.insert(l.levels.begin() + 1, inner);
        }
        const auto t = texts(render(l, {group("甲", c.rowsBefore), group("乙", c.rowsAfter)}));
        // The header is the first "乙" of the report; its first row names it again.
        size_t page = 0;
        while (page < t.size() && !t[page].contains(QStringLiteral("乙"))) ++page;
        ASSERT_LT(page, t.size());
        EXPECT_EQ(page, c.headerPage);
        const QStringList& p = t[page];
        EXPECT_EQ(p.value(p.indexOf(QStringLiteral("乙")) + 1), QString::fromUtf8(c.firstBand))
            << p.join(' ').toStdString();
        EXPECT_EQ(p.count(QStringLiteral("乙")), c.rowsAfter > 0 ? 2 : 1)
            << p.join(' ').toStdString();
    }
}

TEST(ReportEngine, EveryPageHoldsAtLeastOneBandEvenWhenABandIsTallerThanThePage) {
    BandedLayout l = twoLevelLayout();
    l.levels[1].detail.height = 20000;
    DataRow a = row({{"Name", "甲"}});
    a.children = {row({{"No", "1"}}), row({{"No", "2"}})};
    const Document d = render(l, {a});
    EXPECT_EQ(d.pages.size(), 4u);  // header, two tall rows, the footer
}

TEST(ReportEngine, FillInsResolveOnlyTheKnownCodes) {
    const QDateTime now(QDate(2024, 3, 5), QTime(8, 5, 9));
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"%d", "2024-3-5"}, {"%D", "2024年3月5日"}, {"%T", "8:05:09"}, {"%p/%P", "2/7"},
        {"页%p", "页2"},    {"50%", "50%"},         {"%x%", "%x%"},    {"%%p", "%2"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fillInText(QString::fromUtf8(c.in), now, 2, 7), QString::fromUtf8(c.out)) << c.in;
}

TEST(ReportEngine, PdfHoldsThePagesAndTheirTexts) {
    DataRow a = row({{"Name", "一号仓"}});
    for (int i = 1; i <= 20; ++i) a.children.push_back(row({{"No", QString::number(i)}}));
    const Document d = render(twoLevelLayout(), {a});
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("r.pdf"));
    ASSERT_EQ(writePdf(d, pdf), QString());

    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    ASSERT_TRUE(info.waitForFinished());
    EXPECT_TRUE(
        QString::fromUtf8(info.readAllStandardOutput())
            .contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\b").arg(d.pages.size()))));
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished());
    const QString out = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(out.contains(QStringLiteral("一号仓"))) << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("页 2/2"))) << out.toStdString();

    EXPECT_NE(writePdf(d, dir.filePath(QStringLiteral("no/such/folder/r.pdf"))), QString());
}

// A text too long for its box is printed no smaller than the smallest print
// size: wrapped where the box is high enough, else on the lines the box
// holds, the last cut with "…". Never beyond its box, never cut unseen.
TEST(ReportEngine, LongTextsKeepAReadableSize) {
    const QString name255(255, QChar(0x4ED3));  // 仓…仓
    const struct {
        const char* what;
        QString text;
        double points;
        QSize box;
        bool wrapped, cut;
        double drawnAt;  // points; 0: between the smallest size and the layout's
    } cases[] = {
        {"a depot name as a report's title", name255, 16, {9285, 550}, true, true, 6},
        {"a storehouse name beside the title", name255, 14, {4642, 400}, true, true, 6},
        {"a name in a tall box", name255, 8, {980, 1185}, true, true, 6},
        {"a name of forty characters, in two lines",
         QString(40, QChar(0x4ED3)),
         14,
         {4642, 400},
         true,
         false,
         0},
        {"a word with no place to break",
         QString(300, QLatin1Char('W')),
         9,
         {3000, 200},
         false,
         true,
         6},
        {"a label smaller than the smallest size", name255, 5, {3000, 200}, false, true, 5},
        // The layouts place one line in boxes lower than its line spacing.
        {"one line in a box lower than its line spacing",
         QStringLiteral("1号仓"),
         9,
         {3000, 120},
         false,
         false,
         9},
        {"a long name in a box lower than its line spacing",
         name255,
         9,
         {3000, 120},
         false,
         true,
         6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const FontSpec font{QStringLiteral("宋体"), c.points, false};
        const FittedText f = fitText(font, c.text, c.box);
        const QStringList lines = f.text.split(QLatin1Char('\n'));
        const QFontMetricsF m(f.font);
        const double points = f.font.pixelSize() / 20.0;
        if (c.drawnAt > 0)
            EXPECT_DOUBLE_EQ(points, c.drawnAt);
        else
            EXPECT_TRUE(points >= kSmallestPrintPoints && points <= c.points) << points;
        EXPECT_EQ(lines.size() > 1, c.wrapped) << lines.size();
        EXPECT_LE(lines.size() * m.lineSpacing(),
                  std::max<double>(c.box.height(), m.lineSpacing()));
        for (const QString& l : lines)
            EXPECT_LE(m.horizontalAdvance(l), c.box.width() - 2 * kTextInsetTwips)
                << l.toStdString();
        EXPECT_EQ(f.cut, c.cut);
        QString shown = QString(f.text).remove(QLatin1Char('\n'));
        if (c.cut) {
            EXPECT_TRUE(shown.endsWith(QChar(0x2026)));
            if (shown.endsWith(QChar(0x2026))) shown.chop(1);
            EXPECT_TRUE(c.text.startsWith(shown));
            EXPECT_GT(shown.size(), 0);
        } else {
            EXPECT_EQ(shown, c.text);
        }
    }

    // What the painter draws is what the fit says, on every page it paints.
    Page page;
    PageItem title;
    title.rect = QRect(1000, 1000, 9285, 550);
    title.text = name255;
    title.font.points = 16;
    page.items.push_back(title);
    Document d;
    d.pages = {page};
    const auto runs = reporttest::DrawnRuns::of(d);
    ASSERT_FALSE(runs.empty());
    QString drawn;
    for (const auto& r : runs) {
        EXPECT_DOUBLE_EQ(r.points, kSmallestPrintPoints) << r.text.toStdString();
        drawn += r.text;
    }
    EXPECT_TRUE(drawn.endsWith(QChar(0x2026))) << drawn.toStdString();
}

TEST(ReportEngine, PdfJobNamesStayInsideTheFolder) {
    QTemporaryDir dir;
    const QDateTime when(QDate(2024, 5, 1), QTime(8, 30, 5));
    // A name longer than the file system's 255 bytes: the storehouse's part is
    // shortened, by whole characters (three bytes each; four for a pair).
    const QString longName = QString(100, QChar(0x4ED3));
    const QString pairs = QString::fromUtf8("\xF0\xA0\x80\x80").repeated(100);
    const struct {
        QString house;
        QString file;
    } cases[] = {
        {QStringLiteral("1号仓"), QStringLiteral("DataRC3-1号仓-20240501-083005.pdf")},
        {QStringLiteral("../../etc/passwd"),
         QStringLiteral("DataRC3-_.._etc_passwd-20240501-083005.pdf")},
        {QStringLiteral("a/b\\c:d"), QStringLiteral("DataRC3-a_b_c_d-20240501-083005.pdf")},
        {QStringLiteral(".."), QStringLiteral("DataRC3-_-20240501-083005.pdf")},
        {QString(), QStringLiteral("DataRC3-20240501-083005.pdf")},
        {longName, QStringLiteral("DataRC3-%1-20240501-083005.pdf").arg(longName.left(75))},
        {pairs, QStringLiteral("DataRC3-%1-20240501-083005.pdf").arg(pairs.left(2 * 56))},
    };
    for (const auto& c : cases) {
        const QString path = pdfJobPath(dir.path(), QStringLiteral("DataRC3"), c.house, when);
        EXPECT_EQ(path, QDir(dir.path()).filePath(c.file)) << c.house.toStdString();
        EXPECT_LE(QFile::encodeName(QFileInfo(path).fileName()).size(), 255);
    }
    // A name already taken gets a number; a link whose target is gone takes
    // its name too (written through, the PDF would land outside the folder).
    QFile f(QDir(dir.path()).filePath(QStringLiteral("DataRnew-20240501-083005.pdf")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("gone/elsewhere.pdf")),
                            dir.filePath(QStringLiteral("DataRnew-20240501-083005-2.pdf"))));
    EXPECT_TRUE(pdfJobPath(dir.path(), QStringLiteral("DataRnew"), {}, when)
                    .endsWith(QStringLiteral("DataRnew-20240501-083005-3.pdf")));
}

}  // namespace

// A window's picture keeps its own size when it fits and is shrunk, whole and
// undistorted, when it does not; a wide window prints across the page.
TEST(ReportEngine, AWindowsPicturePrintsAtItsSizeOrShrunkToThePage) {
    QImage image(60, 40, QImage::Format_RGB32);
    image.fill(Qt::red);
    const Document small = imagePageDocument(image, QSize(3000, 4000), "w", "w");
    EXPECT_LT(small.paper.width(), small.paper.height());
    ASSERT_EQ(small.pages.at(0).items.size(), 1u);
    EXPECT_EQ(small.pages[0].items[0].rect.size(), QSize(3000, 4000));

    const Document d = imagePageDocument(image, QSize(30000, 20000), "frmqx", "曲线");
    ASSERT_EQ(d.pages.size(), 1u);
    const QRect r = d.pages[0].items.at(0).rect;
    EXPECT_GT(d.paper.width(), d.paper.height());
    EXPECT_TRUE(QRect(QPoint(0, 0), d.paper).contains(r));
    EXPECT_NEAR(double(r.width()) / r.height(), 1.5, 0.01);

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("c.pdf"));
    ASSERT_EQ(writePdf(d, pdf), QString());
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    ASSERT_TRUE(info.waitForFinished());
    const QString out = QString::fromUtf8(info.readAllStandardOutput());
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+)")).match(out);
    ASSERT_TRUE(m.hasMatch()) << out.toStdString();
    EXPECT_GT(m.captured(1).toDouble(), m.captured(2).toDouble()) << "landscape";
}
