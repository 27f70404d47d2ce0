/*
 * Builds two pieces shared by the report layouts: a page-number footer band and a painted emblem
 * image.
 */
#include "reports/layouts/layout_parts.h"

#include <QPainter>

#include "reports/layouts/band_items.h"

namespace reports {

using namespace items;

print::Band pageNumberFooter(int w, const QString& word) {
    print::Band b;
    b.height = 400;
    // The four labels sit end to end, from w − 1900 to the right edge w.
    b.items = {label(word, w - 1900, 50, 600, 300, kRight),
               label(QStringLiteral("%p"), w - 1300, 50, 500, 300, kRight),
               label(QStringLiteral("/"), w - 800, 50, 200, 300, kCentre),
               label(QStringLiteral("%P"), w - 600, 50, 600, 300)};
    return b;
}

QImage reportEmblem() {
    // Painted at runtime on a transparent 64×64 image; no file is read.
    QImage img(64, 64, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x1f, 0x5f, 0x2f), 4));
    p.setBrush(QColor(0xf2, 0xc9, 0x4c));
    p.drawEllipse(4, 4, 56, 56);
    p.setPen(QPen(QColor(0x1f, 0x5f, 0x2f), 3));
    for (int i = 0; i < 3; ++i) p.drawLine(20 + 12 * i, 48, 26 + 12 * i, 16);
    return img;
}

}  // namespace reports
