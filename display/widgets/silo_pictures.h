// The silo display's image-button pictures, drawn in code: discs marked
// 上, 下 and 横剖面, a grid marked 纵剖面, the Comp button, the chooser,
// analysis and alarm buttons and a printer.
#pragma once

#include <QPixmap>
#include <QSize>

namespace display {

QPixmap siloButtonPicture(int index, QSize px);  // Image1(0..8); null for other indexes

}  // namespace display
