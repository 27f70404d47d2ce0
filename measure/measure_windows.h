// The measurement station's windows: the measurement window and the service
// windows (initialisation, diagnosis, trace viewer, modem terminal). Touching
// a window through its accessor loads it (its load steps run, hidden) when it
// is not loaded; unloading destroys it, so the next touch loads it afresh.
//
//     measure::forms::FormInit().show();
//     if (measure::forms::formDebugShown()) ...   // never loads the viewer
#pragma once

#include "core/windows/window_slot.h"

namespace measure {
class Formjc;
class FormDebug;
class FormDoctor;
class FormInit;
class frmTerminal;
class frmProperties;
struct PropertiesVariables;

namespace forms {

ORVA_WINDOW_ACCESSORS(::measure::Formjc, Formjc)
// Extension-unit initialisation; its busy state outlives its loading.
ORVA_WINDOW_ACCESSORS(::measure::FormInit, FormInit)
// System diagnosis; the test started last outlives its loading.
ORVA_WINDOW_ACCESSORS(::measure::FormDoctor, FormDoctor)
ORVA_WINDOW_ACCESSORS(::measure::FormDebug, FormDebug)
ORVA_WINDOW_ACCESSORS(::measure::frmTerminal, frmTerminal)
ORVA_WINDOW_ACCESSORS(::measure::frmProperties, frmProperties)
// The port dialog is opened by the modem terminal only, which sets its line here.
::core::windows::WindowSlot<::measure::frmProperties, ::measure::PropertiesVariables>&
frmPropertiesSlot();

// Whether the trace viewer is on the screen now. Asking does not load it:
// loading would clear the trace file and switch the control's trace on.
bool formDebugShown();

namespace detail {
void loading(::measure::Formjc* w);  // the measurement window's first load step
}

}  // namespace forms

// Registers the windows with the openers: the measurement window for the
// main window (menu "粮温检测(&W)", toolbar "jc", automatic measurement), the
// service windows for the measurement and password windows.
void registerMeasureWindows();

}  // namespace measure
