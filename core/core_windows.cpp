/*
 * Defines the slots behind core's window accessors and registers the dialogs with the window
 * table. Each row gives a window id, whether it opens modal, modeless or both, a lambda that loads
 * the window through its accessor, and the function that unloads it.
 */
#include "core/core_windows.h"

#include "core/windows/window_openers.h"

namespace core::forms {

// One slot per window; Form9 alone carries a state type, Form9Variables, beside its window.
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

// FrmMain and Form1 have slots above but no row here, so only these seven dialogs are registered.
void registerCoreWindows() {
    using windows::Opens;
    using windows::WindowId;
    // The rename dialog is loaded afresh for each question; the others let
    // themselves go when they close.
    windows::registerWindows({
        {WindowId::Form9, Opens::Modal, []() -> QWidget& { return forms::Form9(); },
         forms::unloadForm9, true},
        {WindowId::passfrm, Opens::Both, []() -> QWidget& { return forms::passfrm(); },
         forms::unloadpassfrm},
        {WindowId::Form8, Opens::Modal, []() -> QWidget& { return forms::Form8(); },
         forms::unloadForm8},
        {WindowId::frmAbout, Opens::Modal, []() -> QWidget& { return forms::frmAbout(); },
         forms::unloadfrmAbout},
        {WindowId::Formjs, Opens::Modal, []() -> QWidget& { return forms::Formjs(); },
         forms::unloadFormjs},
        {WindowId::FormKmsz, Opens::Modal, []() -> QWidget& { return forms::FormKmsz(); },
         forms::unloadFormKmsz},
        {WindowId::FormBZ, Opens::Modeless, []() -> QWidget& { return forms::FormBZ(); },
         forms::unloadFormBZ},
    });
}

}  // namespace core
