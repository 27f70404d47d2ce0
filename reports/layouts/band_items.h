// Short constructors for the items of the layouts' bands (twips).
#pragma once

#include <Qt>

#include "print/engine/band_layout.h"

namespace reports::items {

// Qt alignment flags, combined so that left and right text is also centred vertically in its box.
constexpr int kLeft = Qt::AlignLeft | Qt::AlignVCenter;
constexpr int kCentre = Qt::AlignCenter;
constexpr int kRight = Qt::AlignRight | Qt::AlignVCenter;

// Rect and placement are in twips; the font defaults to 9 points, not bold.
inline print::BandItem label(const QString& text, int x, int y, int w, int h, int align = kLeft,
                             double points = 9, bool bold = false) {
    print::BandItem b;
    b.kind = print::BandItemKind::Label;
    b.text = text;
    b.rect = QRect(x, y, w, h);
    b.align = align;
    b.font.points = points;
    b.font.bold = bold;
    return b;
}

inline print::BandItem field(const QString& column, int x, int y, int w, int h, int align = kLeft,
                             double points = 9, bool bold = false) {
    // Built as a label whose text is the column name, then retyped so the engine fills it from
    // that column.
    print::BandItem b = label(column, x, y, w, h, align, points, bold);
    b.kind = print::BandItemKind::Field;
    return b;
}

// Takes its item by value and returns the copy with a border.
inline print::BandItem boxed(print::BandItem b) {
    b.boxed = true;
    return b;
}

inline print::BandItem line(int x1, int y1, int x2, int y2, int pen = 15) {
    print::BandItem b;
    b.kind = print::BandItemKind::Line;
    // The two ends become the rect's corners; pen widths are in twips, 15 by default.
    b.rect = QRect(QPoint(x1, y1), QPoint(x2, y2));
    b.penTwips = pen;
    return b;
}

inline print::BandItem box(int x, int y, int w, int h, int pen = 15) {
    print::BandItem b;
    b.kind = print::BandItemKind::Box;
    b.rect = QRect(x, y, w, h);
    b.penTwips = pen;
    return b;
}

}  // namespace reports::items
