// The comparison's own state, living as long as the program: the step
// cursors of the difference window's slice and side views (they survive
// closing and reopening the window) and the shown measurement's readings,
// kept aside while a comparison borrows PointTemps.
#pragma once

#include <QString>
#include <cstdint>

#include "core/state/readings_state.h"

namespace compare {

struct CompareState {
    std::int16_t SliceCursor = 0;
    int SideCursor = 0;

    // PointTemps of the shown measurement (CurHouseNo at CurTestTime) from
    // the moment a comparison decodes into it until the comparison ends.
    bool holdingShown = false;
    core::Readings shownReadings{};
    std::int16_t shownHouseNo = 0;
    QString shownTestTime;
};

}  // namespace compare
