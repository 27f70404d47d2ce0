// A print-preview document built the way the summary and silo reports
// write theirs: paper and margins, then text and grids one below the other,
// laid out into the page model. Text keeps its blanks; a lone carriage
// return (character 13) breaks the line. A grid that does not fit below the
// text continues on further pages with its caption rows repeated.
//
//     PreviewDocument d;
//     d.landscape = true;
//     d.marginTop = 2500;
//     d.start(QStringLiteral("打印"));
//     d.text(QStringLiteral("\r\r标题"));
//     d.drawGrid(grid);
//     Document doc = d.end();
#pragma once

#include <QString>

#include "print/engine/grid_model.h"
#include "print/engine/page.h"

namespace print {

class PreviewDocument {
public:
    bool landscape = false;  // A4 either way
    int marginLeft = 1440, marginRight = 1440, marginTop = 1440, marginBottom = 1440;
    FontSpec textFont{QStringLiteral("宋体"), 11.25, false};

    QSize paper() const;
    int lineHeight() const;
    int bodyWidth() const;  // between the margins

    // Begins a new document (dropping anything not ended).
    void start(const QString& caption);
    void text(const QString& text);
    void drawGrid(const GridModel& grid);
    // Starts a new page unless `twips` fit below what the page holds; not on
    // a page that holds nothing yet, nor for more than an empty page holds.
    void keepTogether(int twips);
    // Blank paper of `twips` below what the page holds; none at a page's top.
    void space(int twips);
    // The finished document; the builder is empty afterwards.
    Document end();

    int position() const { return y_; }  // twips from the paper's top

private:
    void flushLine();
    void newPage();
    int bottom() const { return paper().height() - marginBottom; }
    void placeRow(const GridModel& g, int row);

    Document doc_;
    QString line_;
    bool pendingLine_ = false;
    int y_ = 0;
    bool started_ = false;
};

}  // namespace print
