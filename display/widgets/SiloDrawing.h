// Picture1 of the silo display: paints the ovals and walls of the scene
// under the value labels, headings and markers that are its children.
#pragma once

#include <QWidget>

#include "display/silo/silo_view.h"

namespace display {

class SiloDrawing : public QWidget {
    Q_OBJECT
public:
    SiloDrawing(const silo::SiloScene& scene, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    const silo::SiloScene& scene_;
};

}  // namespace display
