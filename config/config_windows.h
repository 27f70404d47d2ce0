// The one instance of each depot-configuration window. Touching a window
// through its accessor loads it (its load steps run, hidden) when it is not
// loaded; unloading destroys it, so the next touch loads it afresh.
//
//     config::forms::Form3().kszT[0]->text();
//     if (config::forms::FrmWZLoaded()) config::forms::unloadFrmWZ();
#pragma once

#include "core/windows/window_slot.h"

namespace config {
class Form3;
class Form4;
class Form10;
class Form13;
class FrmCk;
class FormLChuCang;
class FormLQXX;
class FrmWZ;

namespace forms {
ORVA_WINDOW_ACCESSORS(::config::Form3, Form3)
ORVA_WINDOW_ACCESSORS(::config::Form4, Form4)
ORVA_WINDOW_ACCESSORS(::config::Form10, Form10)
ORVA_WINDOW_ACCESSORS(::config::Form13, Form13)
ORVA_WINDOW_ACCESSORS(::config::FrmCk, FrmCk)
ORVA_WINDOW_ACCESSORS(::config::FormLQXX, FormLQXX)
ORVA_WINDOW_ACCESSORS(::config::FormLChuCang, FormLChuCang)
ORVA_WINDOW_ACCESSORS(::config::FrmWZ, FrmWZ)
}  // namespace forms

// Makes the layout editor (password target 1), the splitter table
// (password target 10) with the serial numbers, the storehouse records, the
// plan positions and the grain records available to the password window,
// the main window and the measurement window (through
// core::windows::openers()).
void registerConfigWindows();

}  // namespace config
