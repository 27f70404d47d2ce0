// The pictured 确定 and 取消 buttons of the station's small dialogs, 63 × 30
// pixels: 158 确定 held down, 159 确定 at rest, 160 取消 held down, 161 取消
// at rest.
#pragma once

#include <QPixmap>

namespace core::windows {

inline constexpr int kDialogButtonWidth = 63, kDialogButtonHeight = 30;

// A null pixmap for an id outside 158 to 161.
QPixmap dialogButtonPicture(int id);

}  // namespace core::windows
