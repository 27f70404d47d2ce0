// How much configuration a station holds, and why: what the station's
// windows and its measurement can take. A configuration restore refuses a
// copy beyond these (backup/config/config_limits), and the sample stations
// are built within them.
#pragma once

namespace core {

// Extension units 1 to 32: a unit travels on the host line as the byte
// unit + 0x50, and the presence reply has a bit for each of the 32.
inline constexpr int kMaxUnits = 32;
// A unit's data is decoded into the storehouses of its list, which has room
// for 11.
inline constexpr int kMaxStorehousesPerUnit = 11;
// Every storehouse is wired to a unit, so the depot holds at most what its
// units carry. (The plan windows make a button for each BuildInfor row.)
inline constexpr int kMaxStorehouses = kMaxUnits * kMaxStorehousesPerUnit;
// The layout editor gives a storehouse its splitter rows FxqNo 1 to 16, and
// the splitter table rewrites them as at most that many.
inline constexpr int kMaxSplittersPerStorehouse = 16;

}  // namespace core
