// What each number column of the grain records (GrainInfo, GrainInfoHS)
// may hold, as the records window's boxes take it at 入仓 and at a take-out
// or check: quantities not below 0, the percentages (moisture, impurity,
// imperfect and yellowed kernels, germination, protein solubility) from 0 to
// 100, the grade a whole number. The round reads the current moisture by the
// same rule before it stores it with a measurement.
#pragma once

#include <QString>
#include <optional>

#include "core/values/column_rule.h"

namespace core::values::grain {

inline constexpr ValueRule kPercentage = ValueRule::number(0, 100);
// The current moisture of a storehouse's grain record, as the round reads it
// from GrainInfoHS (the grain records window stores it).
inline constexpr ColumnRule kMoisture{"GrainInfoHS", "Moisture", 9,
                                      "粮情信息",    "当前水分", kPercentage};
inline constexpr int kMoistureColumn = kMoisture.position;

// The rule of a number column by its position; nullptr for a text or date
// column (a text holds at most core::kTextColumnSize characters).
const ValueRule* numberRule(int column);

// A number column of GrainInfoHS by its position, as the records window
// stores it (its box and rule), for a reader that prints a record; nothing
// for a text or date column. A figure never entered is taken (it prints
// blank, as the window shows it); the storehouse number is always needed.
std::optional<ColumnRule> recordColumn(int column);

}  // namespace core::values::grain
