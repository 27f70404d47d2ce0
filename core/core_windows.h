// The main program's own windows: the splash, the main window and the small
// dialogs. Touching a window through its accessor loads it (its load steps
// run, hidden) when it is not loaded; unloading destroys it, so the next
// touch loads it afresh.
//
//     core::forms::Form1().cws(3)->text();
//     if (core::forms::FormKmszLoaded()) core::forms::unloadFormKmsz();
#pragma once

#include "core/dialogs/Form8.h"
#include "core/dialogs/Form9.h"
#include "core/dialogs/FormBZ.h"
#include "core/dialogs/FormKmsz.h"
#include "core/dialogs/Formjs.h"
#include "core/dialogs/frmAbout.h"
#include "core/dialogs/passfrm.h"
#include "core/mainwin/Form1.h"
#include "core/mainwin/FrmMain.h"
#include "core/windows/program_end.h"
#include "core/windows/window_slot.h"

namespace core::forms {

ORVA_WINDOW_ACCESSORS(::core::FrmMain, FrmMain)
ORVA_WINDOW_ACCESSORS(::core::Form1, Form1)
ORVA_WINDOW_ACCESSORS(::core::passfrm, passfrm)
ORVA_WINDOW_ACCESSORS(::core::Form8, Form8)
ORVA_WINDOW_ACCESSORS(::core::frmAbout, frmAbout)
ORVA_WINDOW_ACCESSORS(::core::Formjs, Formjs)
ORVA_WINDOW_ACCESSORS(::core::FormKmsz, FormKmsz)
ORVA_WINDOW_ACCESSORS(::core::FormBZ, FormBZ)
ORVA_WINDOW_ACCESSORS(::core::Form9, Form9)
// The rename dialog is opened by RenNames only, which sets its state and window here.
::core::windows::WindowSlot<::core::Form9, ::core::Form9Variables>& Form9Slot();

}  // namespace core::forms

namespace core {

// Registers core's dialogs: the rename dialog of the layout import, the
// password box and its change dialog, the about box, the support and depot
// name dialogs and the measurement window's colour legend. The main window
// and the splash have no row: the program shows them itself.
void registerCoreWindows();

}  // namespace core
