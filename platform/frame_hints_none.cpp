// Built without X11: no window manager reads Motif hints.
#include "platform/frame_hints.h"

namespace platform {

bool writeMotifHints(QWindow*, const MotifHints&) {
    return false;
}

}  // namespace platform
