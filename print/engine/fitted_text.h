// How a report text is fitted to its box, for every page the engine paints
// (previews, printers, PDFs): never below a size a keeper can read, and
// never running out of its box unseen.
#pragma once

#include <QFont>
#include <QSize>
#include <QString>

#include "print/engine/page.h"

namespace print {

// The smallest size a report prints a text at, in points: the layouts'
// smallest texts are 7 pt, and a reading squeezed into a narrow column
// still reads at 6.
constexpr double kSmallestPrintPoints = 6;

// The inset a text keeps from either side of its box, in twips.
constexpr int kTextInsetTwips = 30;

struct FittedText {
    QFont font;
    QString text;      // the lines to draw, joined by '\n'
    bool cut = false;  // the box could not hold it all: the last line ends in "…"
};

// `text` in a box of `box` twips (less the insets at either side), on its
// own lines ('\n'):
// 1. at the layout's size where it fits;
// 2. made smaller on those lines, down to kSmallestPrintPoints (or the
//    layout's own size where that is smaller);
// 3. wrapped on as many lines as the box is high, at the largest size down
//    to that smallest one;
// 4. else at the smallest size on the lines the box holds (at least one),
//    the last one cut with "…".
// A text meant to wrap (`wrap`) tries 3 before 2. Lines break between
// words, or anywhere within a word longer than the box.
FittedText fitText(const FontSpec& font, const QString& text, QSize box, bool wrap = false);

}  // namespace print
