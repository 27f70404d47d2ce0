// The storehouse display's windows: the measurement chooser kuxz and the
// display inside the main window's view area. Touching the chooser through
// its accessor loads it; every showing loads it afresh.
//
//     display::forms::kuxz().Combo1->currentText();
#pragma once

#include "core/windows/window_slot.h"

namespace display {
class kuxz;

namespace forms {
ORVA_WINDOW_ACCESSORS(::display::kuxz, kuxz)
}  // namespace forms

// Registers kuxz with the openers (modal from tu(0) and "选仓察看",
// modeless from the silo display) and makes every main window carry the
// display in its view area. Called once from main().
void registerDisplayWindows();

}  // namespace display
