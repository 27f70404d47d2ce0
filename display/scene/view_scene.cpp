/*
 * Implements the scene's storage. The constructor sizes labels and lines; clear resets looks but
 * keeps positions and captions; line and label grow their vectors by copying element 0; labelAt
 * searches labels from the top down for hit-testing.
 */
#include "display/scene/view_scene.h"

#include <QRectF>

namespace display {

ViewScene::ViewScene() : labels(kLastLabel + 1), lines(kDesignLines) {}

void ViewScene::clear() {
    for (SceneLine& l : lines) {
        l.visible = false;
        l.dashed = false;
        l.width = 1;
    }
    for (SceneLabel& l : labels) {
        l.visible = false;
        l.back = colours::kGreen;
        l.fore = Qt::black;
        l.font = QStringLiteral("宋体");
        l.fontSize = 9;
        l.bold = false;
    }
    for (SceneDot& d : dots) d.visible = false;
}

// Grows one copy of Liner(0) at a time, so asking for Liner(20) with 18 lines adds three, each
// taking Liner(0)'s colour, dash, width and visibility.
SceneLine& ViewScene::line(int i) {
    while (static_cast<int>(lines.size()) <= i) lines.push_back(lines.front());
    return lines[static_cast<size_t>(i)];
}

SceneLabel& ViewScene::label(int i) {
    while (static_cast<int>(labels.size()) <= i) {
        labels.push_back(labels.front());
        // Unlike a new line, a new label is forced hidden, so it does not appear until a view
        // places it.
        labels.back().visible = false;
    }
    return labels[static_cast<size_t>(i)];
}

std::optional<int> ViewScene::labelAt(QPointF p) const {
    for (int i = static_cast<int>(labels.size()) - 1; i >= 0; --i) {
        const SceneLabel& l = labels[static_cast<size_t>(i)];
        if (l.visible && QRectF(l.left, l.top, l.width, l.height).contains(p)) return i;
    }
    return std::nullopt;
}

}  // namespace display
