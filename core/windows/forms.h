// The default instance of each window of the main program. Touching a window
// through its accessor loads it (its load steps run, hidden) when it is not
// loaded; unloading destroys it, so the next touch loads it afresh.
//
//     core::forms::Form1().cws(3)->text();
//     if (core::forms::FormKmszLoaded()) core::forms::unloadFormKmsz();
#pragma once

#include <functional>

#include "core/windows/Form1.h"
#include "core/windows/Form8.h"
#include "core/windows/FormBZ.h"
#include "core/windows/FormKmsz.h"
#include "core/windows/Formjs.h"
#include "core/windows/FrmMain.h"
#include "core/windows/frmAbout.h"
#include "core/windows/passfrm.h"

#define ORVA_FORM_ACCESSOR(Name) \
    windows::Name& Name();       \
    bool Name##Loaded();         \
    void unload##Name();

namespace core::forms {

ORVA_FORM_ACCESSOR(FrmMain)
ORVA_FORM_ACCESSOR(Form1)
ORVA_FORM_ACCESSOR(passfrm)
ORVA_FORM_ACCESSOR(Form8)
ORVA_FORM_ACCESSOR(frmAbout)
ORVA_FORM_ACCESSOR(Formjs)
ORVA_FORM_ACCESSOR(FormKmsz)
ORVA_FORM_ACCESSOR(FormBZ)

}  // namespace core::forms

#undef ORVA_FORM_ACCESSOR

namespace core::windows {

// Ends the program with `code` (the splash's failed start-up, the main
// window's unload). Default: leaves the application's event loop.
void endProgram(int code);
// Tests: what endProgram does instead; an empty function restores the default.
void setProgramEnd(std::function<void(int)> f);

}  // namespace core::windows
