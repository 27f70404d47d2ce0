// The start-up copy of the depot title (StoreName) and the settings row
// (CanShuA) into the shared state.
#pragma once

#include "core/state/shared_state.h"

namespace core {

// Copies StoreName column 1 into DepotTitle (and the main window's title
// label), then, when CanShuA holds a row, its columns into group E. Returns
// false when CanShuA is empty: group E then keeps its values. A column that
// holds no value or a value out of its variable's range leaves that variable
// as it was instead of stopping the start-up; a UnitType outside its rule
// leaves UnitPoints 0, which the readers of stored readings refuse by name
// (core/values/unit_type.h).
bool copySettings(SharedState& s);

}  // namespace core
