// Reads a unit's wiring from the shared recordsets BuildInfor, BuildType and
// StoreHouse. A storehouse name of the unit that StoreHouse does not know is
// reported once through HouseNoOf's own message and counts as storehouse 0.
// Each storehouse's values are held to the storehouse tables' rules
// (core/values/storehouse_values.h): the first outside them is its refusal.
#pragma once

#include "core/state/shared_state.h"
#include "measure/decode/unit_wiring.h"

namespace measure {

// Leaves RsBuildType sorted by "Houseno, fxqno", as the decoding always has.
// `tellUnknown` false: a name StoreHouse does not know counts as 0 without
// the lookup's message (a look before the unit's data comes).
DepotWiring loadDepotWiring(core::SharedState& s, int unit, bool tellUnknown = true);

// Whether the session has the wiring's tables open: a closed session (the
// compaction holds the file alone, an open after it failed) reads as a depot
// with nothing wired, which is not what the depot is.
bool wiringReadable(const core::SharedState& s);

}  // namespace measure
