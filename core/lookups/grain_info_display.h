// The current grain record of the shown storehouse in the main window.
#pragma once

#include "core/state/shared_state.h"

namespace core {

// Fills the main window's labels cws(10) to cws(16) from the last
// GrainInfoHS row (in the recordset's order) of CurHouseNo. A column without
// a value, or no such row at all, empties its label.
void ShowLatestGrainInfo(SharedState& s);

}  // namespace core
