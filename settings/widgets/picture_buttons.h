// The pictured 确定 and 取消 buttons of the station's small dialogs: a
// picture at rest, another while the mouse button is held down on it.
#pragma once

#include "core/windows/image_widgets.h"

namespace settings {

// Resource bitmaps: 确定 at rest 159, held 158; 取消 at rest 161, held 160.
inline constexpr int kOkPicture = 159, kOkHeldPicture = 158;
inline constexpr int kCancelPicture = 161, kCancelHeldPicture = 160;

// Shows `rest` and switches to `held` from mouse down to mouse up.
void makePictureButton(core::windows::ImageButton* b, int rest, int held);

}  // namespace settings
