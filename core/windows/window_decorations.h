// The decorations of a window as its layout states them: control box (system
// menu and close button), minimise and maximise buttons, sizable or fixed
// border. The hints are set with CustomizeWindowHint, without which window
// managers ignore the buttons left out and show all of them; on X11 the
// window's Motif hints follow the design at each showing (a window with no
// box at all has no title bar there).
#pragma once

class QWidget;

namespace core::windows {

struct Decorations {
    bool controlBox = true;
    bool minimise = true;
    bool maximise = true;
    bool sizable = true;     // false: the window keeps the size it has now
    bool ownWindow = false;  // a dialog that is a window of its own (taskbar entry)
};

// A small dialog: control box, no minimise or maximise button, fixed size.
inline constexpr Decorations kDialogDecorations{true, false, false, false};

// Call once the window has its size. A dialog stays a dialog unless it asks
// for a window of its own.
void setDecorations(QWidget* w, const Decorations& d);

}  // namespace core::windows
