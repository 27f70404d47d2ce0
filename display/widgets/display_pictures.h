// The display's own pictures for its resource bitmaps, drawn in code: the
// chooser's OK (162 pressed, 163 released) and Cancel (164, 165) images and
// the analysis-display image tu1 (166 normal, 167 pressed).
#pragma once

#include <QCursor>
#include <QPixmap>

namespace display {

QPixmap displayPicture(int id);  // null for any other id

// Cursor 101, the pointer over the cells of the graphic and analysis
// displays: a small cross with an open centre over the dot.
QCursor readoutCursor();

}  // namespace display
