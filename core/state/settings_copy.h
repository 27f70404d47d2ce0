// The start-up copy of the depot title (StoreName) and the settings row
// (CanShuA) into the shared state.
#pragma once

#include <cstdint>

#include "core/state/shared_state.h"

namespace core {

// Point slots and unit frame length from the UnitType setting: 255 gives 256
// slots and a 288-byte frame, any other value v gives v slots and 2v + 32.
void deriveUnitPoints(int unitType, std::int16_t& unitPoints, int& unitFrameLength);

// Copies StoreName column 1 into DepotTitle (and the main window's title
// label), then, when CanShuA holds a row, its columns into group E. Returns
// false when CanShuA is empty: group E then keeps its values. A column that
// holds no value or a value out of its variable's range leaves that variable
// as it was instead of stopping the start-up.
bool copySettings(SharedState& s);

}  // namespace core
