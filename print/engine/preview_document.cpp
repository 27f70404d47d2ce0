/*
 * Builds a Document step by step: text gathers in line_ and is flushed as one full-width text item
 * per line, grids are placed row by row as boxed cells, and y_ is the next free position in twips
 * from the paper's top. Each public call starts a document when none is started and flushes the
 * pending line first, so text and grids keep their order. end() hands the document out and resets
 * the builder.
 */
#include "print/engine/preview_document.h"

#include <cmath>

namespace print {

QSize PreviewDocument::paper() const {
    return landscape ? QSize(kA4HeightTwips, kA4WidthTwips) : QSize(kA4WidthTwips, kA4HeightTwips);
}

int PreviewDocument::bodyWidth() const {
    return paper().width() - marginLeft - marginRight;
}

int PreviewDocument::lineHeight() const {
    // Twenty twips per point with 1.3 line spacing: the default 11.25 points gives 292.5, rounded
    // to 293.
    return static_cast<int>(std::lround(textFont.points * 20 * 1.3));
}

void PreviewDocument::start(const QString& caption) {
    doc_ = Document();
    doc_.caption = caption;
    doc_.paper = paper();
    line_.clear();
    pendingLine_ = false;
    started_ = true;
    newPage();
}

void PreviewDocument::newPage() {
    doc_.pages.emplace_back();
    y_ = marginTop;
}

// A line breaks to a new page only when it does not fit and the page already holds something; an
// empty pending line still advances y_, giving the blank lines of "\r\r".
void PreviewDocument::flushLine() {
    if (!pendingLine_) return;
    const int h = lineHeight();
    if (y_ + h > bottom() && y_ > marginTop) newPage();
    if (!line_.isEmpty()) {
        PageItem it;
        it.rect = QRect(marginLeft, y_, paper().width() - marginLeft - marginRight, h);
        it.text = line_;
        it.font = textFont;
        doc_.pages.back().items.push_back(std::move(it));
    }
    y_ += h;
    line_.clear();
    pendingLine_ = false;
}

void PreviewDocument::text(const QString& text) {
    if (!started_) start(QString());
    for (const QChar c : text) {
        // Every character, even a dropped "\n", marks a line pending.
        pendingLine_ = true;
        if (c == QLatin1Char('\r'))
            flushLine();
        else if (c != QLatin1Char('\n'))
            line_ += c;
    }
}

// No page check here; zero-width columns are skipped without moving x, and each cell gets a
// 10-twip box with its text on the same rect.
void PreviewDocument::placeRow(const GridModel& g, int row) {
    Page& page = doc_.pages.back();
    int x = marginLeft;
    const int h = g.rowHeight(row);
    for (int c = 0; c < g.cols(); ++c) {
        const int w = g.colWidth(c);
        if (w <= 0) continue;
        PageItem box;
        box.kind = ItemKind::Box;
        box.rect = QRect(x, y_, w, h);
        box.penTwips = 10;
        page.items.push_back(box);
        const QString t = g.text(row, c);
        if (!t.isEmpty()) {
            PageItem it;
            it.rect = box.rect;
            it.text = t;
            it.font = g.font;
            it.align = g.colAlignment(c);
            page.items.push_back(std::move(it));
        }
        x += w;
    }
    y_ += h;
}

void PreviewDocument::drawGrid(const GridModel& grid) {
    if (!started_) start(QString());
    flushLine();
    // The caption rows are clamped to the grid's row count; they are repeated after a break only
    // when the breaking row is a body row.
    const int fixed = qBound(0, grid.fixedRows, grid.rows());
    int rowsOnPage = 0;  // body rows placed on the current page
    bool pageHasContent = y_ > marginTop;
    for (int r = 0; r < grid.rows(); ++r) {
        const int h = grid.rowHeight(r);
        // A row breaks the page only when the page already holds something, so a row taller than a
        // page is placed alone.
        if (y_ + h > bottom() && (pageHasContent || rowsOnPage > 0)) {
            newPage();
            rowsOnPage = 0;
            pageHasContent = false;
            if (r >= fixed) {
                for (int f = 0; f < fixed; ++f) placeRow(grid, f);
            }
        }
        placeRow(grid, r);
        pageHasContent = true;
        if (r >= fixed) ++rowsOnPage;
    }
}

void PreviewDocument::keepTogether(int twips) {
    if (!started_) start(QString());
    flushLine();
    // Bottom 15398, y_ 14000 and 2000 twips: 16000 passes the bottom while 1440 + 2000 fits an
    // empty page, so a new page starts.
    if (y_ > marginTop && y_ + twips > bottom() && marginTop + twips <= bottom()) newPage();
}

void PreviewDocument::space(int twips) {
    if (!started_) start(QString());
    flushLine();
    if (y_ == marginTop) return;
    // A gap that does not fit becomes a page break rather than a partial gap.
    if (y_ + twips > bottom())
        newPage();
    else
        y_ += twips;
}

Document PreviewDocument::end() {
    if (!started_) start(QString());
    flushLine();
    Document out = std::move(doc_);
    doc_ = Document();
    started_ = false;
    return out;
}

}  // namespace print
