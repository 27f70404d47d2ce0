// The station's own pictures for its resource bitmaps, drawn in code: the
// view buttons (normal 101 to 119, pressed 121 to 139), the comparison button
// and its pressed look, and the toolbar's pictures by button key.
#pragma once

#include <QPixmap>
#include <QString>

namespace core {
struct SharedState;
}

namespace core::windows {

inline constexpr int kViewButtons = 19;  // tu(0) to tu(18)
inline constexpr int kViewPictureSize = 40;

// Resource bitmap `id`: 101 + i is view button i's normal picture, 121 + i its
// pressed picture; 140 to 157 the analysis windows' pictures; 158 to 161 the
// pictured 确定 and 取消 of small dialogs. A null pixmap for any other id.
QPixmap resourcePicture(int id);

QPixmap comparePicture(bool pressed);        // Image1 / Image2
QPixmap toolbarPicture(const QString& key);  // "jc", "dy", "bf" ...

// Fills ViewPictures (normal) and ViewPicturesDown (pressed), elements 0 to 18.
void LoadViewPictures(SharedState& s);

}  // namespace core::windows
