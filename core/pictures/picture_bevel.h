// The raised or sunken frame of the station's drawn picture buttons.
#pragma once

#include <QColor>
#include <QPainter>
#include <QRectF>

namespace core::windows {

// Fills `r` with a vertical gradient of `face` and draws its edges: light on
// top and left while raised, dark while pressed.
void drawBevel(QPainter& p, const QRectF& r, bool pressed, const QColor& face);

}  // namespace core::windows
