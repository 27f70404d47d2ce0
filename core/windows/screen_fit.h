// Every window the station loads is placed wholly on its screen: one larger
// than the screen's free area is made as large as fits (its own scroll bars
// then show what lies beyond), one that reaches past an edge is moved back
// the least that brings it on. Done when the window shows, and once more when
// the window manager has framed it (only then is its frame known).
#pragma once

#include <QRect>

class QWidget;

namespace core::windows {

// Where a window whose frame is `frame` goes on a screen whose free area is
// `available`.
QRect placeOnScreen(const QRect& frame, const QRect& available);

// Where a window whose frame has `size` goes beside the window whose frame is
// `anchor`: to its right, level with it, where the free area `available`
// has room; else to its left; else at the area's right edge, its top below
// `keepFreeBottom` (the anchor's menu bar ends there), so the keeper can
// still reach the anchor's menu. The frame's top-left comes back.
QPoint placeBeside(const QRect& anchor, int keepFreeBottom, const QSize& size,
                   const QRect& available);

// Watches `window`'s showings from now on. WindowSlot does it for every
// window it loads; a maximised window is the window manager's to place.
void keepOnScreen(QWidget* window);

}  // namespace core::windows
