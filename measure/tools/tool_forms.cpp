/*
 * Keeps one slot per station tool window, and registers show and unload hooks for each window with
 * the shared window openers. The forms accessors get each window from its slot and pass the slot's
 * variables object where the window takes one. The same accessors report whether a window is
 * loaded and unload it. Until registerStationTools has run, these windows have no hooks registered
 * under their ids.
 */
#include "measure/tools/tool_forms.h"

#include "core/windows/form_slot.h"
#include "core/windows/window_openers.h"
#include "measure/tools/doctor/FormDoctor.h"
#include "measure/tools/init/FormInit.h"
#include "measure/tools/modem/frmTerminal.h"
#include "measure/tools/tracing/FormDebug.h"

namespace measure {

namespace {

using core::windows::FormSlot;

FormSlot<::measure::FormInit>& initSlot() {
    // Created on the first call and never freed, so it is not destroyed at program exit, whatever
    // order other statics go in.
    static auto* s = new FormSlot<::measure::FormInit>;
    return *s;
}
InitVariables& initVariables() {
    // Lives in its own static, apart from the slot, so unloading the window does not destroy it.
    static auto* v = new InitVariables;
    return *v;
}

FormSlot<::measure::FormDoctor>& doctorSlot() {
    static auto* s = new FormSlot<::measure::FormDoctor>;
    return *s;
}
DoctorVariables& doctorVariables() {
    static auto* v = new DoctorVariables;
    return *v;
}

// The debug window has no variables object, so its get takes no argument.
FormSlot<::measure::FormDebug>& debugSlot() {
    static auto* s = new FormSlot<::measure::FormDebug>;
    return *s;
}

FormSlot<::measure::frmTerminal>& terminalSlot() {
    static auto* s = new FormSlot<::measure::frmTerminal>;
    return *s;
}
TerminalVariables& terminalVariables() {
    static auto* v = new TerminalVariables;
    return *v;
}

template <class W>
void showModeless(W& w) {
    // Shows the window, brings it above the others and gives it focus, without blocking the
    // caller.
    w.show();
    w.raise();
    w.activateWindow();
}

}  // namespace

namespace forms {

::measure::FormInit& FormInit() {
    return initSlot().get(initVariables());
}
bool FormInitLoaded() {
    return initSlot().loaded();
}
void unloadFormInit() {
    initSlot().unload();
}

::measure::FormDoctor& FormDoctor() {
    return doctorSlot().get(doctorVariables());
}
bool FormDoctorLoaded() {
    return doctorSlot().loaded();
}
void unloadFormDoctor() {
    doctorSlot().unload();
}

::measure::FormDebug& FormDebug() {
    return debugSlot().get();
}
bool FormDebugLoaded() {
    return debugSlot().loaded();
}
void unloadFormDebug() {
    debugSlot().unload();
}
bool FormDebugShown() {
    // False both when the slot holds no window and when it holds a hidden one.
    const auto* w = debugSlot().peek();
    return w && w->isVisible();
}

::measure::frmTerminal& frmTerminal() {
    return terminalSlot().get(terminalVariables());
}
bool frmTerminalLoaded() {
    return terminalSlot().loaded();
}
void unloadfrmTerminal() {
    terminalSlot().unload();
}

}  // namespace forms

void registerStationTools() {
    using core::windows::WindowHooks;
    using core::windows::WindowId;
    auto& o = core::windows::openers();

    // Each tool gets a show hook and an unload hook under its WindowId. The hooks call the forms
    // accessors, so the openers and direct callers share one slot per window.
    WindowHooks init;
    init.showModeless = [] { showModeless(forms::FormInit()); };
    init.unload = [] { forms::unloadFormInit(); };
    o.registerWindow(WindowId::FormInit, init);

    WindowHooks doctor;
    doctor.showModeless = [] { showModeless(forms::FormDoctor()); };
    doctor.unload = [] { forms::unloadFormDoctor(); };
    o.registerWindow(WindowId::FormDoctor, doctor);

    WindowHooks debug;
    debug.showModeless = [] { showModeless(forms::FormDebug()); };
    debug.unload = [] { forms::unloadFormDebug(); };
    o.registerWindow(WindowId::FormDebug, debug);

    WindowHooks terminal;
    terminal.showModeless = [] { showModeless(forms::frmTerminal()); };
    terminal.unload = [] { forms::unloadfrmTerminal(); };
    o.registerWindow(WindowId::frmTerminal, terminal);
}

}  // namespace measure
