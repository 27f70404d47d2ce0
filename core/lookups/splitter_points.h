// The sensors of one splitter of a storehouse (table Point).
#pragma once

#include <cstdint>

#include "core/state/shared_state.h"

namespace core {

// Makes RsSplitterPoints an editable recordset over the Point rows of the
// storehouse (column FenjiNo holds the storehouse number) and splitter,
// sorted by PointNo: 0 is the splitter's repeater, 1 to 33 the sensors.
void OpenSplitterPoints(std::int16_t houseNo, std::int16_t splitter, SharedState& s);

// Temperature sensors (serials beginning "28") on the splitter.
std::int16_t CountSensorsOnSplitter(std::int16_t houseNo, std::int16_t splitter, SharedState& s);

}  // namespace core
