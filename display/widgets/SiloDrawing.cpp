/*
 * Paints the silo scene's ovals and wall lines straight from the SiloScene it holds by reference,
 * so the scene must outlive the widget and each repaint shows the scene's current state; twip
 * positions become pixels through platform::twipsToPx.
 */
#include "display/widgets/SiloDrawing.h"

#include <QPainter>
#include <cmath>

#include "platform/twips.h"

namespace display {

SiloDrawing::SiloDrawing(const silo::SiloScene& scene, QWidget* parent)
    : QWidget(parent), scene_(scene) {
    // Auto-fill with the palette's Window colour paints the backdrop behind the ovals before
    // paintEvent runs.
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(128, 128, 255));
    setPalette(p);
}

void SiloDrawing::paintEvent(QPaintEvent*) {
    using namespace silo;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Bottom outlines, then the rings of the shown layer, then the top
    // outlines in front of them.
    for (int i = 0; i < kOvals; ++i) {
        const Oval& o = scene_.Shape1[static_cast<size_t>(i)];
        if (!o.visible) continue;
        // Oval i takes its left, width and height from kOvalSize[i % kOvalSizes]; only its top is
        // stored per oval.
        const OvalSize& size = kOvalSize[static_cast<size_t>(i % kOvalSizes)];
        const QRect r(platform::twipsToPx(size.left), platform::twipsToPx(o.top),
                      platform::twipsToPx(size.width), platform::twipsToPx(size.height));
        // Only the second group of kOvalSizes ovals gets a fill; all others are drawn as outlines.
        if (i >= kOvalSizes && i < 2 * kOvalSizes) {
            p.setPen(QColor(255, 255, 192));
            p.setBrush(QColor(255, 224, 192));
        } else {
            p.setPen(QColor(0, 0, 255));
            p.setBrush(Qt::NoBrush);
        }
        p.drawEllipse(r);
    }
    p.setPen(QColor(0, 0, 255));
    for (const Wall* w : {&scene_.Line1, &scene_.Line2})
        if (w->visible)
            p.drawLine(platform::twipsToPx(w->x), platform::twipsToPx(kWallTop),
                       platform::twipsToPx(w->x), platform::twipsToPx(w->bottom));
}

}  // namespace display
