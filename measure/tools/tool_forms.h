// The one instance of each service window. Touching a window through its
// accessor loads it (its load steps run, hidden) when it is not loaded;
// unloading destroys it, so the next touch loads it afresh.
//
//     measure::forms::FormInit().show();
//     if (measure::forms::FormDebugShown()) ...   // never loads the viewer
#pragma once

namespace measure {
class FormDebug;
class FormDoctor;
class FormInit;
class frmTerminal;

namespace forms {

// Extension-unit initialisation; its busy state outlives its loading.
::measure::FormInit& FormInit();
bool FormInitLoaded();
void unloadFormInit();

// System diagnosis; the test started last outlives its loading.
::measure::FormDoctor& FormDoctor();
bool FormDoctorLoaded();
void unloadFormDoctor();

::measure::FormDebug& FormDebug();
bool FormDebugLoaded();
void unloadFormDebug();
// Whether the trace viewer is on the screen now. Asking does not load it:
// loading would clear the trace file and switch the control's trace on.
bool FormDebugShown();

::measure::frmTerminal& frmTerminal();
bool frmTerminalLoaded();
void unloadfrmTerminal();

}  // namespace forms

// Makes the service windows available to the measurement window and the
// password window (through core::windows::openers()).
void registerStationTools();

}  // namespace measure
