// Shared state, section "Measurement run".
#pragma once

#include <cstdint>

#include "core/state/growing_array.h"

namespace core {

struct RunState {
    GrowingArray<std::int16_t> RunSelection{1, 32};     // per plan button: 1 selected, 2 not
    GrowingArray<std::int16_t> RunHouseNumbers{1, 50};  // per plan button
    std::int16_t LastRunUnit = 0;
    std::int16_t AutoRunCount = 0;
    std::int16_t MultiSave = 0;
    float CachedOutTemp = 0, CachedOutHum = 0;
    // Unit 1 has given an outside pair since start-up; until then the rows
    // store the "not measured" marker 3276.6 instead of the pair.
    bool OutsideMeasured = false;
    // Boxes of a round's storehouses not stored now waiting for the keeper,
    // in any measurement window. The automatic cycle goes on under them (the
    // main window's tick does not wait for them), and a cycle's list is not
    // stacked on an earlier one left unanswered (it goes to its "orva:" line
    // alone).
    int NotStoredBoxesUp = 0;
};

}  // namespace core
