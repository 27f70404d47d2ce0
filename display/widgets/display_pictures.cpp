/*
 * Draws the display's button images and the readout cursor in code instead of loading bitmaps;
 * displayPicture maps each resource id to the pressed or released state of one button face.
 */
#include "display/widgets/display_pictures.h"

#include <QLinearGradient>
#include <QPainter>

namespace display {

namespace {

// A bevelled image button of w × h pixels with its caption.
QPixmap button(int w, int h, const QString& caption, const QColor& face, bool pressed) {
    QPixmap pm(w, h);
    QPainter p(&pm);
    QLinearGradient g(0, 0, 0, h);
    // Pressed faces darken top to bottom, released ones run light to dark; the bevel lines below
    // swap white and grey the same way, so a pressed button looks sunken.
    g.setColorAt(0, pressed ? face.darker(125) : face.lighter(120));
    g.setColorAt(1, pressed ? face.darker(105) : face.darker(110));
    p.fillRect(pm.rect(), g);
    p.setPen(pressed ? QColor(90, 90, 90) : Qt::white);
    p.drawLine(0, 0, w - 1, 0);
    p.drawLine(0, 0, 0, h - 1);
    p.setPen(pressed ? Qt::white : QColor(90, 90, 90));
    p.drawLine(0, h - 1, w - 1, h - 1);
    p.drawLine(w - 1, 0, w - 1, h - 1);
    QFont f(QStringLiteral("宋体"));
    f.setPixelSize(h / 2);
    f.setBold(true);
    p.setFont(f);
    p.setPen(QColor(30, 40, 80));
    // Pressed captions shift one pixel right and down; the font is half the height, 19 px on a 39
    // px button.
    p.drawText(pm.rect().translated(pressed ? 1 : 0, pressed ? 1 : 0), Qt::AlignCenter, caption);
    return pm;
}

}  // namespace

QPixmap displayPicture(int id) {
    switch (id) {
        case 162:
        case 163:
            return button(63, 39, QStringLiteral("确定"), QColor(150, 200, 150), id == 162);
        case 164:
        case 165:
            return button(63, 39, QStringLiteral("取消"), QColor(210, 170, 150), id == 164);
        case 166:
        case 167:
            return button(40, 40, QStringLiteral("析"), QColor(170, 180, 220), id == 167);
        default:
            return {};
    }
}

QCursor readoutCursor() {
    QPixmap pm(32, 32);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    // A 3 px white pass under a 1 px black pass leaves a black cross with a white rim; each arm
    // stops 4 px short of the hotspot at (16, 16).
    for (int pass = 0; pass < 2; ++pass) {
        p.setPen(QPen(pass == 0 ? Qt::white : Qt::black, pass == 0 ? 3 : 1));
        p.drawLine(16, 2, 16, 12);
        p.drawLine(16, 20, 16, 30);
        p.drawLine(2, 16, 12, 16);
        p.drawLine(20, 16, 30, 16);
    }
    p.end();
    return QCursor(pm, 16, 16);
}

}  // namespace display
