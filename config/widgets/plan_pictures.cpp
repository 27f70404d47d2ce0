/*
 * Draws the OK and Cancel pictures for the plan windows in code. One painter routine makes a grey
 * face with a one-pixel bevel, a green tick or a red cross, and the caption. planButtonPicture
 * chooses that routine's flags and pixel size by id.
 */
#include "config/widgets/plan_pictures.h"

#include <QPainter>
#include <QPainterPath>

namespace config {

namespace {

QPixmap draw(bool ok, bool pressed, QSize size) {
    QPixmap pm(size);
    pm.fill(QColor(212, 208, 200));
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // The rect is shrunk by one so that the right and bottom edges are drawn inside the pixmap.
    const QRect r = pm.rect().adjusted(0, 0, -1, -1);
    // Raised when released, sunken while pressed.
    p.setPen(pressed ? QColor(64, 64, 64) : Qt::white);
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(pressed ? Qt::white : QColor(64, 64, 64));
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
    // Pressed pictures move the mark and the caption one pixel right and down, along with the
    // swapped bevel colours.
    const int shift = pressed ? 1 : 0;
    const int h = size.height();
    // The mark is a square half the height, six pixels in and a quarter height down; for a
    // released 65 × 32 picture that is 16 × 16 at (6, 8).
    const QRectF mark(6 + shift, h * 0.25 + shift, h * 0.5, h * 0.5);
    p.setPen(QPen(ok ? QColor(0, 140, 0) : QColor(200, 0, 0), 3, Qt::SolidLine, Qt::RoundCap));
    if (ok) {
        QPainterPath tick;
        tick.moveTo(mark.left(), mark.center().y());
        tick.lineTo(mark.left() + mark.width() * 0.4, mark.bottom());
        tick.lineTo(mark.right(), mark.top());
        p.drawPath(tick);
    } else {
        p.drawLine(mark.topLeft(), mark.bottomRight());
        p.drawLine(mark.topRight(), mark.bottomLeft());
    }
    p.setPen(Qt::black);
    QFont f = p.font();
    // At least 10 pixels; a 39-pixel height gives 13.
    f.setPixelSize(std::max(10, h / 3));
    p.setFont(f);
    p.drawText(QRectF(mark.right() + 4, shift, size.width() - mark.right() - 6, h),
               Qt::AlignVCenter | Qt::AlignLeft,
               ok ? QStringLiteral("确定") : QStringLiteral("取消"));
    return pm;
}

}  // namespace

QPixmap planButtonPicture(int id) {
    switch (id) {
        case 158:
            return draw(true, true, {65, 32});
        case 159:
            return draw(true, false, {65, 32});
        case 160:
            return draw(false, true, {63, 30});
        case 161:
            return draw(false, false, {63, 30});
        case 162:
            return draw(true, true, {63, 39});
        case 163:
            return draw(true, false, {63, 39});
        case 164:
            return draw(false, true, {63, 39});
        case 165:
            return draw(false, false, {63, 39});
        default:
            return {};
    }
}

}  // namespace config
