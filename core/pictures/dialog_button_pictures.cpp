/*
 * Paints one of the four dialog button pictures on a transparent pixmap: the id chooses 确定 or 取消
 * with green or red tones, and at rest or held, then a bevel, a tick or cross on the left and the
 * word on the right are drawn.
 */
#include "core/pictures/dialog_button_pictures.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>

#include "core/pictures/picture_bevel.h"

namespace core::windows {

QPixmap dialogButtonPicture(int id) {
    if (id < 158 || id > 161) return {};
    const bool ok = id <= 159;
    const bool held = id % 2 == 0;  // 158, 160
    const QColor face = ok ? QColor(210, 228, 210) : QColor(236, 218, 210);
    const QColor mark = ok ? QColor(30, 130, 50) : QColor(190, 50, 40);

    QPixmap pm(kDialogButtonWidth, kDialogButtonHeight);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // Raised at rest, sunken while held.
    drawBevel(p, QRectF(0.5, 0.5, kDialogButtonWidth - 1, kDialogButtonHeight - 1), held, face);
    // While held, mark and word shift one pixel down and right to follow the sunken bevel.
    if (held) p.translate(1, 1);

    // The mark: a tick for 确定, a cross for 取消.
    p.setPen(QPen(mark, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    if (ok) {
        QPainterPath tick;
        tick.moveTo(7, 15);
        tick.lineTo(11, 20);
        tick.lineTo(19, 9);
        p.drawPath(tick);
    } else {
        p.drawLine(QPointF(8, 9), QPointF(18, 20));
        p.drawLine(QPointF(18, 9), QPointF(8, 20));
    }
    QFont f = p.font();
    f.setPixelSize(13);
    f.setBold(true);
    p.setFont(f);
    p.setPen(QColor(30, 30, 30));
    // The word fills x 22 to 60, right of the mark, which stays within x 7 to 19.
    p.drawText(QRectF(22, 0, 38, kDialogButtonHeight), Qt::AlignCenter,
               ok ? QStringLiteral("确定") : QStringLiteral("取消"));
    return pm;
}

}  // namespace core::windows
