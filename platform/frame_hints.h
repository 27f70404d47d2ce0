// The frame a window's design asks the window manager for, as X11 window
// managers read it: the Motif hints (_MOTIF_WM_HINTS). The hints are a pure
// function of the design; writing them on a window is the X11 layer's job
// and does nothing elsewhere.
#pragma once

#include <QtGlobal>

class QWindow;

namespace platform {

struct FrameDesign {
    bool controlBox = true;  // system menu and close box
    bool minimise = true;
    bool maximise = true;
    bool sizable = true;
};

struct MotifHints {
    quint32 flags = 0;  // which of the fields below are given
    quint32 functions = 0;
    quint32 decorations = 0;

    enum : quint32 { kFunctions = 1, kDecorations = 2 };
    enum : quint32 {
        kFuncResize = 2,
        kFuncMove = 4,
        kFuncMinimise = 8,
        kFuncMaximise = 16,
        kFuncClose = 32
    };
    enum : quint32 {
        kDecorBorder = 2,
        kDecorResizeHandle = 4,
        kDecorTitle = 8,
        kDecorMenu = 16,
        kDecorMinimise = 32,
        kDecorMaximise = 64
    };
    bool operator==(const MotifHints&) const = default;
};

// The hints for a design: the title bar with exactly the boxes the design
// has. A design with no box at all gets no title bar: window managers such as
// openbox draw their own full set of buttons on any title bar, so a bare
// border (without a resize handle, which brings the title bar back there) is
// the only frame they show without buttons the window lacks.
MotifHints motifHints(const FrameDesign& d);

// Writes `h` on `window`'s native window, before it is mapped (window
// managers read the hints when they frame a window). False where there is no
// X11 window to write on.
bool writeMotifHints(QWindow* window, const MotifHints& h);

}  // namespace platform
