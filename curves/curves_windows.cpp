#include "curves/curves_windows.h"

#include "core/windows/window_openers.h"
#include "curves/windows/SJfx.h"

namespace curves {

namespace forms {
ORVA_WINDOW_SLOT(::curves::SJfx, SJfx)
}  // namespace forms

void registerCurvesWindows() {
    using core::windows::Opens;
    using core::windows::WindowId;
    // Modal from the view button and the silo display; modeless from the
    // point click, where a loaded window comes forward and is activated again.
    core::windows::registerWindows({
        {WindowId::SJfx, Opens::Both, []() -> QWidget& { return forms::SJfx(); },
         forms::unloadSJfx},
    });
}

}  // namespace curves
