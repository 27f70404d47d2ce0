#include "curves/curves_windows.h"

#include "core/windows/window_openers.h"
#include "curves/windows/SJfx.h"
#include "curves/windows/frmqx.h"

namespace curves {

namespace forms {
ORVA_WINDOW_SLOT(::curves::SJfx, SJfx)
ORVA_WINDOW_SLOT(::curves::frmqx, frmqx, ::curves::FrmqxVariables)
}  // namespace forms

void registerCurvesWindows() {
    using core::windows::Opens;
    using core::windows::WindowId;
    // Modal from the view button and the silo display; modeless from the
    // point click, where a loaded window comes forward and is activated again.
    core::windows::registerWindows({
        {WindowId::SJfx, Opens::Both, []() -> QWidget& { return forms::SJfx(); },
         forms::unloadSJfx},
        {WindowId::frmqx, Opens::Both, []() -> QWidget& { return forms::frmqx(); },
         forms::unloadfrmqx},
    });
}

}  // namespace curves
