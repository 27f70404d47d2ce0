// The painted view area over the main window's Picture1: the scene's labels,
// then its dots, then its frame lines on top, at 15 twips a pixel. A click
// on a label reports its index; the pointer's moves over a label report the
// index and the position inside it (in twips) for the hover readout.
#pragma once

#include <QWidget>
#include <functional>
#include <optional>

#include "display/scene/view_scene.h"

namespace display {

class ViewArea : public QWidget {
    Q_OBJECT
public:
    ViewArea(const ViewScene& scene, QWidget* parent);

    std::function<void(int label)> onLabelClick;
    std::function<void(int label, double x, double y)> onLabelMove;

    // The label under a point of the widget (pixels), if any.
    std::optional<int> labelAtPixel(QPoint p) const;

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;

private:
    const ViewScene& scene_;
};

}  // namespace display
