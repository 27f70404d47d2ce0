// The decorations of a window as its layout states them: control box (system
// menu and close button), minimise and maximise buttons, sizable or fixed
// border. The hints are set with CustomizeWindowHint, without which window
// managers ignore the buttons left out and show all of them.
#pragma once

class QWidget;

namespace core::windows {

struct Decorations {
    bool controlBox = true;
    bool minimise = true;
    bool maximise = true;
    bool sizable = true;  // false: the window keeps the size it has now
};

// A small dialog: control box, no minimise or maximise button, fixed size.
inline constexpr Decorations kDialogDecorations{true, false, false, false};

// Call once the window has its size. A dialog stays a dialog.
void setDecorations(QWidget* w, const Decorations& d);

}  // namespace core::windows
