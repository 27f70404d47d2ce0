// The one instance of each service window. Touching a window through its
// accessor loads it (its load steps run, hidden) when it is not loaded;
// unloading destroys it, so the next touch loads it afresh.
//
//     measure::forms::FormDebug().show();
//     if (measure::forms::FormDebugShown()) ...   // never loads the viewer
#pragma once

namespace measure {
class FormDebug;
class frmTerminal;

namespace forms {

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
