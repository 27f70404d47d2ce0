// A banded layout: report, page and group headers and footers and the detail
// band, each a strip of labels, fields, lines, boxes and pictures placed in
// twips relative to the band's top left corner (the page margin's left edge).
#pragma once

#include <QImage>
#include <QRect>
#include <QString>
#include <vector>

#include "print/engine/page.h"

namespace print {

enum class BandItemKind { Label, Field, Line, Box, Picture };

struct BandItem {
    BandItemKind kind = BandItemKind::Label;
    QRect rect;
    QString text;  // a label's text, or a field's column name (any letter case)
    FontSpec font;
    int align = 0x0001 | 0x0080;  // Qt::AlignLeft | Qt::AlignVCenter
    bool wrap = false;
    bool boxed = false;  // a frame drawn around the label or field
    int penTwips = 15;
    QImage picture;
};

struct Band {
    int height = 0;
    std::vector<BandItem> items;
    bool isEmpty() const { return height == 0 && items.empty(); }
};

// The bands of one level of the row source: a group header and footer around
// the level's rows (all levels but the innermost) or the detail band (the
// innermost level).
struct LevelBands {
    Band header, footer, detail;
};

struct BandedLayout {
    QString name, caption;
    int reportWidth = 0;  // twips, from the left margin
    QSize paper{kA4WidthTwips, kA4HeightTwips};
    int marginLeft = 1000, marginTop = 1000, marginBottom = 1000;
    Band reportHeader, pageHeader, pageFooter, reportFooter;
    std::vector<LevelBands> levels;  // levels[0] is the top level
};

}  // namespace print
