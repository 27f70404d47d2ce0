#include "platform/frame_hints.h"

namespace platform {

MotifHints motifHints(const FrameDesign& d) {
    using H = MotifHints;
    H h;
    h.flags = H::kFunctions | H::kDecorations;
    h.functions = H::kFuncMove;
    h.decorations = H::kDecorBorder;
    if (d.sizable) h.functions |= H::kFuncResize;
    // A handle brings the title bar back with it (openbox), so a window
    // without boxes is resized by its border only.
    if (!d.controlBox && !d.minimise && !d.maximise) return h;
    h.decorations |= H::kDecorTitle;
    if (d.sizable) h.decorations |= H::kDecorResizeHandle;
    if (d.controlBox) {
        h.functions |= H::kFuncClose;
        h.decorations |= H::kDecorMenu;
    }
    if (d.minimise) {
        h.functions |= H::kFuncMinimise;
        h.decorations |= H::kDecorMinimise;
    }
    if (d.maximise) {
        h.functions |= H::kFuncMaximise;
        h.decorations |= H::kDecorMaximise;
    }
    return h;
}

}  // namespace platform
