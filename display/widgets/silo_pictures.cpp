/*
 * Paints the silo display's nine button images into a transparent pixmap of the requested size:
 * indexes 0 to 2 are shaded discs with a caption, 3 a grid, 4 a yellow caption tile, 5 to 8 small
 * drawings. Each shape is laid out in fractions of the pixmap rect, so the same drawing scales to
 * any button size.
 */
#include "display/widgets/silo_pictures.h"

#include <QPainter>
#include <QRadialGradient>

namespace display {

namespace {

void text(QPainter& p, const QRect& r, const QString& t, int px, const QColor& c) {
    QFont f(QStringLiteral("宋体"));
    f.setPixelSize(px);
    f.setBold(true);
    p.setFont(f);
    p.setPen(c);
    p.drawText(r, Qt::AlignCenter, t);
}

void disc(QPainter& p, const QRect& r, const QString& mark) {
    // The gradient's focal point sits a third of the way in from the top-left corner, putting the
    // highlight up and to the left of the disc's centre.
    QRadialGradient g(r.center(), r.width() / 2.0,
                      r.topLeft() + QPoint(r.width() / 3, r.height() / 3));
    g.setColorAt(0, QColor(230, 240, 255));
    g.setColorAt(1, QColor(60, 90, 170));
    p.setBrush(g);
    p.setPen(QPen(QColor(30, 40, 90), 2));
    p.drawEllipse(r.adjusted(2, 2, -2, -2));
    // Multi-character marks get a smaller font: on a 48 px disc one character is 16 px and a
    // three-character mark 9 px.
    text(p, r, mark, mark.size() > 1 ? r.height() / 5 : r.height() / 3, QColor(20, 20, 60));
}

void grid(QPainter& p, const QRect& r, const QString& mark) {
    const QRect g = r.adjusted(6, 6, -6, -6);
    p.fillRect(g, QColor(200, 225, 255));
    p.setPen(QColor(40, 70, 140));
    for (int i = 0; i <= 4; ++i) {
        // Integer division puts five lines each way at quarters of the inset rect, giving a 4 × 4
        // grid.
        p.drawLine(g.left() + g.width() * i / 4, g.top(), g.left() + g.width() * i / 4, g.bottom());
        p.drawLine(g.left(), g.top() + g.height() * i / 4, g.right(), g.top() + g.height() * i / 4);
    }
    text(p, r, mark, r.height() / 5, QColor(20, 20, 60));
}

void house(QPainter& p, const QRect& r) {
    const QRect b = r.adjusted(r.width() / 5, r.height() / 3, -r.width() / 5, -r.height() / 8);
    p.setBrush(QColor(240, 220, 160));
    p.setPen(QPen(QColor(90, 60, 30), 2));
    p.drawRect(b);
    const QPolygon roof({QPoint(b.left() - 4, b.top()), QPoint(b.center().x(), r.top() + 4),
                         QPoint(b.right() + 4, b.top())});
    p.setBrush(QColor(180, 60, 40));
    p.drawPolygon(roof);
}

void bars(QPainter& p, const QRect& r) {
    p.fillRect(r.adjusted(3, 3, -3, -3), QColor(250, 250, 235));
    const int heights[] = {40, 65, 50, 80};
    const int w = (r.width() - 16) / 4;
    for (int i = 0; i < 4; ++i) {
        // Bars rise to 40, 65, 50 and 80 percent of the height less 16 px; on a 48 × 48 image they
        // sit 8 px apart and stand 12, 20, 16 and 25 px high.
        const int h = (r.height() - 16) * heights[i] / 100;
        p.fillRect(r.left() + 8 + i * w, r.bottom() - 8 - h, w - 3, h, QColor(60, 130, 200));
    }
}

void bell(QPainter& p, const QRect& r) {
    p.setBrush(QColor(230, 50, 40));
    p.setPen(QPen(QColor(120, 20, 20), 2));
    const QRect b = r.adjusted(r.width() / 5, r.height() / 6, -r.width() / 5, -r.height() / 4);
    // The chord spans half a turn (Qt angles are sixteenths of a degree) over a rect twice b's
    // height, giving a dome whose flat edge lies near b's bottom; the rectangle then squares off
    // its lower half.
    p.drawChord(b.adjusted(0, 0, 0, b.height()), 0, 180 * 16);
    p.drawRect(QRect(b.left(), b.center().y(), b.width(), b.height() / 2));
    p.drawEllipse(QPoint(b.center().x(), b.bottom() + 5), 4, 4);
}

void printer(QPainter& p, const QRect& r) {
    const QRect body =
        r.adjusted(r.width() / 8, r.height() * 2 / 5, -r.width() / 8, -r.height() / 5);
    p.setPen(QPen(QColor(50, 50, 50), 2));
    p.setBrush(Qt::white);
    p.drawRect(body.adjusted(body.width() / 6, -body.height() * 3 / 4, -body.width() / 6, 0));
    p.setBrush(QColor(120, 120, 130));
    p.drawRect(body);
    p.setBrush(Qt::white);
    p.drawRect(
        body.adjusted(body.width() / 6, body.height() / 2, -body.width() / 6, body.height() / 3));
}

}  // namespace

QPixmap siloButtonPicture(int index, QSize px) {
    // Out-of-range indexes and an empty size give a null pixmap.
    if (index < 0 || index > 8 || px.isEmpty()) return {};
    QPixmap pm(px);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QRect r = pm.rect();
    switch (index) {
        case 0:
            disc(p, r, QStringLiteral("上"));
            break;
        case 1:
            disc(p, r, QStringLiteral("下"));
            break;
        case 2:
            disc(p, r, QStringLiteral("横剖面"));
            break;
        case 3:
            grid(p, r, QStringLiteral("纵剖面"));
            break;
        case 4:
            p.fillRect(r.adjusted(2, 2, -2, -2), QColor(250, 210, 90));
            text(p, r, QStringLiteral("Comp"), r.height() / 3, QColor(60, 30, 0));
            break;
        case 5:
            house(p, r);
            break;
        case 6:
            bars(p, r);
            break;
        case 7:
            bell(p, r);
            break;
        case 8:
            printer(p, r);
            break;
    }
    return pm;
}

}  // namespace display
