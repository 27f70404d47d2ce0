/*
 * Paints the fan window pictures at run time on transparent 32-pixel pixmaps. Lamps are shaded
 * circles with a darker rim. Buttons are rounded squares with a bold white caption.
 */
#include "ventilation/widgets/fan_pictures.h"

#include <QPainter>

namespace ventilation::pictures {

namespace {

constexpr int kSize = 32;

QPixmap lamp(const QColor& colour) {
    QPixmap pm(kSize, kSize);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // The gradient centre (12, 12) sits up and left of the circle's middle (16, 16), which gives a
    // highlight. A radius of 16 reaches the far rim.
    QRadialGradient g(QPointF(12, 12), 16);
    g.setColorAt(0, colour.lighter(170));
    g.setColorAt(1, colour);
    p.setBrush(g);
    p.setPen(QPen(colour.darker(160), 2));
    p.drawEllipse(QRectF(3, 3, kSize - 6, kSize - 6));
    return pm;
}

QPixmap button(const QColor& colour, const QString& caption) {
    QPixmap pm(kSize, kSize);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(colour);
    p.setPen(QPen(colour.darker(170), 2));
    // The 2-pixel inset keeps the 2-pixel pen inside the pixmap's edge.
    p.drawRoundedRect(QRectF(2, 2, kSize - 4, kSize - 4), 5, 5);
    p.setPen(Qt::white);
    QFont f = p.font();
    f.setBold(true);
    f.setPixelSize(16);
    p.setFont(f);
    p.drawText(pm.rect(), Qt::AlignCenter, caption);
    return pm;
}

}  // namespace

QPixmap powerIndicator() {
    return lamp(QColor(240, 200, 0));
}
QPixmap stoppedIndicator() {
    return lamp(QColor(210, 0, 0));
}
QPixmap runningIndicator() {
    return lamp(QColor(0, 190, 0));
}
QPixmap stopButton() {
    return button(QColor(200, 30, 30), QStringLiteral("停"));
}
QPixmap runButton() {
    return button(QColor(20, 150, 20), QStringLiteral("启"));
}

}  // namespace ventilation::pictures
