/*
 * Defines the slots of the measurement station's windows and registers each window with the
 * openers. It also answers core's questions about the measurement window and the trace viewer
 * through those slots.
 */
#include "measure/measure_windows.h"

#include "core/windows/measure_window.h"
#include "core/windows/window_openers.h"
#include "measure/windows/FormDebug.h"
#include "measure/windows/FormDoctor.h"
#include "measure/windows/FormInit.h"
#include "measure/windows/Formjc.h"
#include "measure/windows/frmProperties.h"
#include "measure/windows/frmTerminal.h"

namespace measure {

namespace forms {

// One slot per window; FormInit, FormDoctor, frmTerminal and frmProperties also name a variables
// type.
ORVA_WINDOW_SLOT(::measure::Formjc, Formjc)
ORVA_WINDOW_SLOT(::measure::FormInit, FormInit, ::measure::InitVariables)
ORVA_WINDOW_SLOT(::measure::FormDoctor, FormDoctor, ::measure::DoctorVariables)
ORVA_WINDOW_SLOT(::measure::FormDebug, FormDebug)
ORVA_WINDOW_SLOT(::measure::frmTerminal, frmTerminal, ::measure::TerminalVariables)
ORVA_WINDOW_SLOT(::measure::frmProperties, frmProperties, ::measure::PropertiesVariables)

bool formDebugShown() {
    // peek is used instead of the accessor, so asking does not load the viewer; a viewer that is
    // not loaded counts as not shown.
    const auto* w = FormDebugSlot().peek();
    return w && w->isVisible();
}

namespace detail {
void loading(::measure::Formjc* w) {
    FormjcSlot().loading(w);
}
}  // namespace detail

}  // namespace forms

void registerMeasureWindows() {
    using core::windows::Opens;
    using core::windows::WindowId;
    // Each entry pairs a window id and an opening mode with a lambda that loads and returns the
    // window and its unload function. Only frmProperties opens modal, and it carries an extra
    // true.
    core::windows::registerWindows({
        {WindowId::Formjc, Opens::Modeless, []() -> QWidget& { return forms::Formjc(); },
         forms::unloadFormjc},
        {WindowId::FormInit, Opens::Modeless, []() -> QWidget& { return forms::FormInit(); },
         forms::unloadFormInit},
        {WindowId::FormDoctor, Opens::Modeless, []() -> QWidget& { return forms::FormDoctor(); },
         forms::unloadFormDoctor},
        {WindowId::FormDebug, Opens::Modeless, []() -> QWidget& { return forms::FormDebug(); },
         forms::unloadFormDebug},
        {WindowId::frmTerminal, Opens::Modeless, []() -> QWidget& { return forms::frmTerminal(); },
         forms::unloadfrmTerminal},
        {WindowId::frmProperties, Opens::Modal, []() -> QWidget& { return forms::frmProperties(); },
         forms::unloadfrmProperties, true},
    });
}

}  // namespace measure

namespace core::windows {

// measureWindow goes through the accessor, so it loads Formjc when it is not loaded;
// measureWindowLoaded asks without loading.
MeasureWindowView& measureWindow() {
    return measure::forms::Formjc();
}

bool measureWindowLoaded() {
    return measure::forms::FormjcLoaded();
}

bool traceViewerShown() {
    return measure::forms::formDebugShown();
}

}  // namespace core::windows
