// The alarm level of a storehouse's measurement.
#pragma once

#include <cstdint>

#include "core/state/shared_state.h"

namespace core {

// Limits a storehouse has when its BaoJinSZ row is missing: the limits of a
// newly laid-out storehouse.
constexpr std::int16_t kDefaultAlarmTemps[4] = {20, 25, 30, 20};
constexpr std::int16_t kDefaultAlarmCount = 12;

// Quarter 1 to 4 of a month 1 to 12.
int quarterOfMonth(int month);

// Counts the points of the chosen readings (source 0 PointTemps, 1
// OldPointTemps) at or above the quarter's alarm temperature plus
// AlarmMargin, for the quarter of CurTestTime (the current month when that
// text is no date). Sets AlarmStats (alarm temperature, allowed count, count)
// and AlarmLevel (0 no valid reading, 1 normal, 2 more high points than
// allowed). Refused, leaving both, when the grid has more than 600 points.
void CountAlarmPoints(std::int16_t houseNo, std::int16_t source, SharedState& s);

}  // namespace core
