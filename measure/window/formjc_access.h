// The measurement window's one instance. Touching it through Formjc() loads
// it (its load steps run, hidden) when it is not loaded; unloading destroys
// it, so the next touch loads it afresh.
#pragma once

namespace measure {
class Formjc;

namespace forms {
::measure::Formjc& Formjc();
bool FormjcLoaded();
void unloadFormjc();
namespace detail {
void loading(::measure::Formjc* w);  // the window's first load step
}
}  // namespace forms

// Makes the measurement window available to the main window (menu
// "粮温检测(&W)", toolbar "jc", automatic measurement).
void registerMeasureWindows();

}  // namespace measure
