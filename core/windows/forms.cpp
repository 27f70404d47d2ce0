/*
 * Defines each main-program window's accessor, loaded test and unload call through one macro per
 * window. Each of these is backed by a FormSlot that is made on first use and never freed. Also
 * holds the replaceable action that ends the program.
 */
#include "core/windows/forms.h"

#include <QCoreApplication>

#include "core/windows/form_slot.h"

// Each slot is a function-local static allocated once; its get() builds a new window whenever none
// is loaded, so an accessor after an unload loads afresh.
#define ORVA_FORM_SLOT(Name)                                   \
    namespace {                                                \
    windows::FormSlot<windows::Name>& slot_##Name() {          \
        static auto* s = new windows::FormSlot<windows::Name>; \
        return *s;                                             \
    }                                                          \
    }                                                          \
    windows::Name& Name() {                                    \
        return slot_##Name().get();                            \
    }                                                          \
    bool Name##Loaded() {                                      \
        return slot_##Name().loaded();                         \
    }                                                          \
    void unload##Name() {                                      \
        slot_##Name().unload();                                \
    }

namespace core::forms {

ORVA_FORM_SLOT(FrmMain)
ORVA_FORM_SLOT(Form1)
ORVA_FORM_SLOT(passfrm)
ORVA_FORM_SLOT(Form8)
ORVA_FORM_SLOT(frmAbout)
ORVA_FORM_SLOT(Formjs)
ORVA_FORM_SLOT(FormKmsz)
ORVA_FORM_SLOT(FormBZ)

}  // namespace core::forms

namespace core::windows {

namespace {
// A function-local static, set up on first use rather than at static initialisation.
std::function<void(int)>& programEnd() {
    static std::function<void(int)> f;
    return f;
}
}  // namespace

void endProgram(int code) {
    // An installed function replaces the default entirely; the event loop is left only when none
    // is set.
    if (programEnd())
        programEnd()(code);
    else
        QCoreApplication::exit(code);
}

void setProgramEnd(std::function<void(int)> f) {
    programEnd() = std::move(f);
}

}  // namespace core::windows
