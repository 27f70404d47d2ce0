#include "measure/tools/tool_forms.h"

#include "core/windows/form_slot.h"
#include "core/windows/window_openers.h"
#include "measure/tools/modem/frmTerminal.h"
#include "measure/tools/tracing/FormDebug.h"

namespace measure {

namespace {

using core::windows::FormSlot;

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
    w.show();
    w.raise();
    w.activateWindow();
}

}  // namespace

namespace forms {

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
