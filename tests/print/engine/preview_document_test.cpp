// The preview document: text with lone carriage returns and kept blanks,
// grids placed below the text, and a grid taller than the page continuing
// on further pages with its caption row repeated.
#include <gtest/gtest.h>

#include "print/engine/preview_document.h"
#include "tests/print/qt_print.h"

namespace {

using namespace print;

// Collects pointers to the page's Text items in their stored order and skips every other kind, so
// index 0 is the first text drawn on the page; the pointers stay valid only while the Document
// that owns the page is alive.
std::vector<const PageItem*> textsOf(const Page& p) {
    std::vector<const PageItem*> out;
    for (const PageItem& it : p.items)
        if (it.kind == ItemKind::Text) out.push_back(&it);
    return out;
}

TEST(PreviewDocument, LoneCarriageReturnsBreakLinesAndBlanksStay) {
    PreviewDocument d;
    d.marginTop = 1000;
    d.start(QStringLiteral("打印"));
    d.text(QStringLiteral("\r\r  标题\r\r日期"));
    // No carriage return closed 日期, so this text is appended to the same item and gives 日期：甲
    // rather than a third item.
    d.text(QStringLiteral("：甲"));  // continues the open line
    const Document doc = d.end();
    ASSERT_EQ(doc.pages.size(), 1u);
    const auto t = textsOf(doc.pages[0]);
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0]->text, QStringLiteral("  标题"));
    EXPECT_EQ(t[0]->rect.top(), 1000 + 2 * d.lineHeight());
    EXPECT_EQ(t[1]->text, QStringLiteral("日期：甲"));
    EXPECT_EQ(t[1]->rect.top(), 1000 + 4 * d.lineHeight());
    EXPECT_EQ(doc.caption, QStringLiteral("打印"));
}

// Only three text items exist: the title, a's one filled cell and b's one cell. Landscape swaps
// the A4 sides.
TEST(PreviewDocument, PaperFollowsTheOrientationAndGridsStackBelowTheText) {
    PreviewDocument d;
    d.landscape = true;
    d.marginLeft = 400;
    d.marginTop = 2500;
    d.start(QString());
    d.text(QStringLiteral("标题\r"));
    GridModel a(2, 2), b(1, 1);
    a.setRowHeight(0, 400);
    a.setRowHeight(1, 350);
    a.setText(1, 1, QStringLiteral("甲"));
    b.setText(0, 0, QStringLiteral("乙"));
    d.drawGrid(a);
    d.drawGrid(b);
    const Document doc = d.end();
    EXPECT_EQ(doc.paper, QSize(kA4HeightTwips, kA4WidthTwips));
    const auto t = textsOf(doc.pages[0]);
    ASSERT_EQ(t.size(), 3u);
    // 标题\r uses one line, so the first grid starts one lineHeight below the top margin.
    const int gridTop = 2500 + d.lineHeight();
    // Cell (1,1) sits one column and one row into the grid: x = 400 + colWidth(0), y = gridTop +
    // 400 (row 0's height), and its size is colWidth(1) by row 1's 350.
    EXPECT_EQ(t[1]->rect, QRect(400 + a.colWidth(0), gridTop + 400, a.colWidth(1), 350));
    // The second grid begins where the first ends: gridTop + 400 + 350 = gridTop + 750.
    EXPECT_EQ(t[2]->rect.top(), gridTop + 750);
}

// Row 0 is the caption 仓号; rows 1 to 80 are 350 twips each, 28000 twips in all, and are numbered
// by their row so the order across pages can be checked.
TEST(PreviewDocument, TallGridContinuesWithItsCaptionRowRepeated) {
    GridModel g(81, 2);
    g.setText(0, 0, QStringLiteral("仓号"));
    for (int r = 1; r < g.rows(); ++r) {
        g.setRowHeight(r, 350);
        g.setText(r, 0, QString::number(r));
    }
    PreviewDocument d;
    d.start(QString());
    d.text(QStringLiteral("标题\r"));
    d.drawGrid(g);
    const Document doc = d.end();
    ASSERT_GT(doc.pages.size(), 1u);
    int next = 1;
    for (const Page& p : doc.pages) {
        const auto t = textsOf(p);
        ASSERT_FALSE(t.empty());
        // On page 1 the title is text 0, so the caption is text 1; on later pages the repeated
        // caption comes first.
        const size_t first = &p == &doc.pages[0] ? 1 : 0;  // the title line on page 1
        EXPECT_EQ(t[first]->text, QStringLiteral("仓号"));
        for (size_t i = first + 1; i < t.size(); ++i) {
            EXPECT_EQ(t[i]->text, QString::number(next++));
            EXPECT_LE(t[i]->rect.bottom(), kA4HeightTwips - d.marginBottom);
        }
    }
    // next starts at 1 and rises by one for each numbered cell matched in sequence, so 81 means
    // rows 1 to 80 each appeared once, in order, with no gaps or repeats.
    EXPECT_EQ(next, 81);  // every row once, in order
}

}  // namespace
