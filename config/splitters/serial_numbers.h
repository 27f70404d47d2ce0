// The sensor serials of one splitter of a storehouse (table Point): slot 0
// is the splitter's digital repeater, slots 1 to 33 its measuring points.
// The set is replaced as a whole, in one transaction.
#pragma once

#include <QString>
#include <array>

#include "core/state/shared_state.h"
#include "platform/db/connection.h"

namespace config::splitters {

inline constexpr int kPointSlots = 33;
using SerialSet = std::array<QString, kPointSlots + 1>;

// The pair's rows through RsSplitterPoints, in PointNo order; a later row of
// the same number wins, numbers outside 0 to 33 are not shown.
SerialSet loadSerials(int house, int splitter, core::SharedState& s);

// Deletes the pair's rows and writes one row per non-empty slot. Empty
// message on success, else why it failed (nothing written).
QString saveSerials(db::Connection& c, int house, int splitter, const SerialSet& serials);

}  // namespace config::splitters
