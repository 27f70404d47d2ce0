// Lookups over the stored measurements (TestData) of one storehouse.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

#include "core/state/shared_state.h"

namespace core {

// Index 0 is ""; indexes 1..n the year-months ("yyyy年MM月") that hold
// measurements of the storehouse, in calendar order.
QStringList ListDataMonths(std::int16_t houseNo, SharedState& s);

// Index 0 is ""; indexes 1..n the times "dd日 hh:mm:ss" of the storehouse's
// measurements in that year-month, ascending (two of the same second twice).
QStringList ListMonthTestTimes(std::int16_t houseNo, const QString& yearMonth, SharedState& s);

// The advice text (JianYi) of the measurement at `testTime`
// ("yyyy年MM月dd日 hh:mm:ss"). Throws db::DbError when there is no such row.
QString AdviceTextOf(std::int16_t houseNo, const QString& testTime, SharedState& s);

}  // namespace core
