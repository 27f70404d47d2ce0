// The one instance of each depot-configuration window. Touching a window
// through its accessor loads it (its load steps run, hidden) when it is not
// loaded; unloading destroys it, so the next touch loads it afresh.
//
//     config::forms::Form3().kszT[0]->text();
//     if (config::forms::FrmWZLoaded()) config::forms::unloadFrmWZ();
#pragma once

#include "core/windows/window_slot.h"

namespace config::windows {
class Form3;
class Form10;
class FrmWZ;
}  // namespace config::windows

namespace config {

namespace forms {
ORVA_WINDOW_ACCESSORS(::config::windows::Form3, Form3)
ORVA_WINDOW_ACCESSORS(::config::windows::Form10, Form10)
ORVA_WINDOW_ACCESSORS(::config::windows::FrmWZ, FrmWZ)
}  // namespace forms

// Makes the layout editor (password target 1), the storehouse records and
// the plan positions available to the password window and the measurement
// window (through core::windows::openers()).
void registerConfigWindows();

}  // namespace config
