#include "core/core_windows.h"

#include "core/windows/window_openers.h"

namespace core::forms {

ORVA_WINDOW_SLOT(::core::FrmMain, FrmMain)
ORVA_WINDOW_SLOT(::core::Form1, Form1)
ORVA_WINDOW_SLOT(::core::passfrm, passfrm)
ORVA_WINDOW_SLOT(::core::Form8, Form8)
ORVA_WINDOW_SLOT(::core::frmAbout, frmAbout)
ORVA_WINDOW_SLOT(::core::Formjs, Formjs)
ORVA_WINDOW_SLOT(::core::FormKmsz, FormKmsz)
ORVA_WINDOW_SLOT(::core::FormBZ, FormBZ)
ORVA_WINDOW_SLOT(::core::Form9, Form9, ::core::Form9Variables)

}  // namespace core::forms

namespace core {

void registerCoreWindows() {
    using windows::Opens;
    using windows::WindowId;
    windows::registerWindows({
        {WindowId::Form9, Opens::Modal, []() -> QWidget& { return forms::Form9(); },
         forms::unloadForm9, true},
    });
}

}  // namespace core
