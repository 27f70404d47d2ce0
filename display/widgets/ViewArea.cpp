/*
 * Draws a ViewScene held by reference onto a transparent child widget and turns mouse events into
 * label indices. Scene coordinates are twips; kTwipsPerPixel converts both ways, dividing for
 * painting and multiplying pointer positions before ViewScene::labelAt is asked.
 */
#include "display/widgets/ViewArea.h"

#include <QMouseEvent>
#include <QPainter>

namespace display {

namespace {

constexpr double kTwipsPerPixel = 15.0;

QRectF pixels(double left, double top, double width, double height) {
    return QRectF(left / kTwipsPerPixel, top / kTwipsPerPixel, width / kTwipsPerPixel,
                  height / kTwipsPerPixel);
}

}  // namespace

ViewArea::ViewArea(const ViewScene& scene, QWidget* parent) : QWidget(parent), scene_(scene) {
    // A translucent background lets Picture1 show wherever no label, dot or line is painted; mouse
    // tracking delivers moves with no button held.
    setAttribute(Qt::WA_TranslucentBackground);
    setMouseTracking(true);
}

std::optional<int> ViewArea::labelAtPixel(QPoint p) const {
    return scene_.labelAt(QPointF(p.x() * kTwipsPerPixel, p.y() * kTwipsPerPixel));
}

void ViewArea::paintEvent(QPaintEvent*) {
    QPainter p(this);
    for (const SceneLabel& l : scene_.labels) {
        if (!l.visible) continue;
        const QRectF r = pixels(l.left, l.top, l.width, l.height);
        p.fillRect(r, l.back);
        // A label with an empty caption still paints its back colour.
        if (l.caption.isEmpty()) continue;
        QFont f(l.font);
        f.setPointSize(l.fontSize);
        f.setBold(l.bold);
        p.setFont(f);
        p.setPen(l.fore);
        p.drawText(r, Qt::AlignHCenter | Qt::AlignTop, l.caption);
    }
    p.setRenderHint(QPainter::Antialiasing);
    for (const SceneDot& d : scene_.dots) {
        if (!d.visible) continue;
        p.setPen(Qt::black);
        p.setBrush(d.back);
        p.drawEllipse(pixels(d.left, d.top, d.width, d.height));
    }
    p.setBrush(Qt::NoBrush);
    p.setRenderHint(QPainter::Antialiasing, false);  // frame lines stay crisp
    for (const SceneLine& l : scene_.lines) {
        if (!l.visible) continue;
        QPen pen(l.colour, l.width);
        pen.setStyle(l.dashed ? Qt::DashLine : Qt::SolidLine);
        p.setPen(pen);
        // Line ends are stored in twips, so a line starting at (150, 300) starts at pixel (10,
        // 20).
        p.drawLine(l.from / kTwipsPerPixel, l.to / kTwipsPerPixel);
    }
}

void ViewArea::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return;
    if (auto k = labelAtPixel(e->position().toPoint()); k && onLabelClick) onLabelClick(*k);
}

void ViewArea::mouseMoveEvent(QMouseEvent* e) {
    // The position stays fractional, so pixel (10.5, 4) becomes (157.5, 60) twips and the offset
    // passed on keeps that detail.
    const QPointF t = e->position() * kTwipsPerPixel;
    const auto k = scene_.labelAt(t);
    // Off every label the cursor resets and onLabelMove is not called, so the readout hears
    // nothing while the pointer is between labels.
    if (!k) {
        unsetCursor();
        return;
    }
    const SceneLabel& l = scene_.labels[static_cast<size_t>(*k)];
    switch (l.pointer) {
        case CellPointer::SizeAll:
            setCursor(Qt::SizeAllCursor);
            break;
        case CellPointer::UpArrow:
            setCursor(Qt::UpArrowCursor);
            break;
        default:
            unsetCursor();
            break;
    }
    if (onLabelMove) onLabelMove(*k, t.x() - l.left, t.y() - l.top);
}

}  // namespace display
