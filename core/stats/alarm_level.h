// The alarm level of a storehouse's measurement.
#pragma once

#include <QString>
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
//
// Nothing is counted from a value no window takes: the grid in force broken
// (GridProblem), the storehouse's alarm temperature of the quarter or its
// allowed count outside 报警设置's rule, or AlarmMargin outside 分析设置's.
// Then AlarmStats is 0, 0, 0 and AlarmLevel 0, so the storehouse reads
// neither in alarm nor calm, and the refusal naming the storehouse, the
// column and the value is returned and left in AlarmProblem (empty after a
// count) for whoever shows the level to tell.
QString CountAlarmPoints(std::int16_t houseNo, std::int16_t source, SharedState& s);

// Leaves the count refused for `why` as CountAlarmPoints leaves it: the
// readings a reader could not take (a readings record that holds none) are
// neither in alarm nor calm. Returns AlarmProblem.
const QString& refuseAlarmCount(SharedState& s, const QString& why);

// Tells a count's refusal (AlarmProblem) in a box, where a window would show
// the level. False, showing nothing, for an empty one (a count taken).
bool tellAlarmProblem(const QString& problem);

}  // namespace core
