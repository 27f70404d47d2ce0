#include "core/core_windows.h"

namespace core::forms {

ORVA_WINDOW_SLOT(::core::FrmMain, FrmMain)
ORVA_WINDOW_SLOT(::core::Form1, Form1)
ORVA_WINDOW_SLOT(::core::passfrm, passfrm)
ORVA_WINDOW_SLOT(::core::Form8, Form8)
ORVA_WINDOW_SLOT(::core::frmAbout, frmAbout)
ORVA_WINDOW_SLOT(::core::Formjs, Formjs)
ORVA_WINDOW_SLOT(::core::FormKmsz, FormKmsz)
ORVA_WINDOW_SLOT(::core::FormBZ, FormBZ)

}  // namespace core::forms
