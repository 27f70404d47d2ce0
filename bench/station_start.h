// What the station's start puts in the shared state once its database is
// open, as the main window's load does: the start-up values, then the depot
// title and the settings row (CanShuA), the unit type through takeUnitType
// among them. Every reader and writer of stored readings takes its size from
// that unit type, so a benchmark that skipped the start would time their
// refusal.
#pragma once

#include <cstdio>

#include "core/state/settings_copy.h"
#include "core/state/shared_state.h"

namespace bench {

// False, with a line on standard error, when the settings row is missing.
inline bool startAsStation(core::SharedState& s) {
    core::resetStartUpValues(s);
    if (core::copySettings(s)) return true;
    std::fprintf(stderr, "the station's settings table CanShuA holds no row\n");
    return false;
}

}  // namespace bench
