/*
 * Paints a bevelled face: a vertical gradient of the face colour, lighter on top at rest and
 * darker when pressed, with white top and left edges and grey bottom and right ones, the edge
 * colours swapping when pressed so the face looks sunken.
 */
#include "core/pictures/picture_bevel.h"

#include <QLinearGradient>

namespace core::windows {

void drawBevel(QPainter& p, const QRectF& r, bool pressed, const QColor& face) {
    QLinearGradient g(0, r.top(), 0, r.bottom());
    g.setColorAt(0, pressed ? face.darker(125) : face.lighter(115));
    g.setColorAt(1, pressed ? face.darker(105) : face.darker(110));
    p.fillRect(r, g);
    p.setPen(QPen(pressed ? QColor(90, 90, 90) : Qt::white, 1));
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(QPen(pressed ? Qt::white : QColor(90, 90, 90), 1));
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
}

}  // namespace core::windows
