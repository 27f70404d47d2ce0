// The storehouse display's windows: the measurement chooser kuxz, the
// display inside the main window's view area and the silo display TcXs. Touching the chooser through
// its accessor loads it; every showing loads it afresh.
//
//     display::forms::kuxz().Combo1->currentText();
#pragma once

#include "core/windows/window_slot.h"

namespace display {
class kuxz;
class TcXs;

namespace forms {
ORVA_WINDOW_ACCESSORS(::display::kuxz, kuxz)
// The silo display: touching it loads it (writing its labels loads it).
ORVA_WINDOW_ACCESSORS(::display::TcXs, TcXs)
}  // namespace forms

// Registers kuxz with the openers (modal from tu(0) and "选仓察看",
// modeless from the silo display) and the silo display TcXs (modeless, for
// the comparison chooser), lets the chooser show a chosen silo in TcXs and
// makes every main window carry the display in its view area. Called once
// from main().
void registerDisplayWindows();

struct MeasurementCaptions;
// The chooser's OK for a silo: the silo display loaded afresh, the
// captions in its labels, shown modeless.
void showSiloMeasurement(const MeasurementCaptions& captions);

}  // namespace display
