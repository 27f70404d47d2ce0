// Short constructors for the items of the layouts' bands (twips).
#pragma once

#include <Qt>

#include "print/engine/band_layout.h"

namespace reports::items {

constexpr int kLeft = Qt::AlignLeft | Qt::AlignVCenter;
constexpr int kCentre = Qt::AlignCenter;
constexpr int kRight = Qt::AlignRight | Qt::AlignVCenter;

inline BandItem label(const QString& text, int x, int y, int w, int h, int align = kLeft,
                      double points = 9, bool bold = false) {
    BandItem b;
    b.kind = BandItemKind::Label;
    b.text = text;
    b.rect = QRect(x, y, w, h);
    b.align = align;
    b.font.points = points;
    b.font.bold = bold;
    return b;
}

inline BandItem field(const QString& column, int x, int y, int w, int h, int align = kLeft,
                      double points = 9, bool bold = false) {
    BandItem b = label(column, x, y, w, h, align, points, bold);
    b.kind = BandItemKind::Field;
    return b;
}

inline BandItem boxed(BandItem b) {
    b.boxed = true;
    return b;
}

inline BandItem line(int x1, int y1, int x2, int y2, int pen = 15) {
    BandItem b;
    b.kind = BandItemKind::Line;
    b.rect = QRect(QPoint(x1, y1), QPoint(x2, y2));
    b.penTwips = pen;
    return b;
}

inline BandItem box(int x, int y, int w, int h, int pen = 15) {
    BandItem b;
    b.kind = BandItemKind::Box;
    b.rect = QRect(x, y, w, h);
    b.penTwips = pen;
    return b;
}

}  // namespace reports::items
