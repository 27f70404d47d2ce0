// The air-value differences of two compared measurements of one storehouse,
// printed in the comparison report's header.
#pragma once

#include <QString>
#include <array>
#include <initializer_list>
#include <optional>

#include "platform/db/connection.h"

namespace reports {

// In-store temperature, outside temperature, in-store humidity, outside humidity.
using AirValues = std::array<float, 4>;

// Time 1 minus time 2 for each air value, as plain text ("5.2", "-0.5", "0").
// A measurement that is missing counts as 0 for every value. A marker on
// either side gives the marker's text instead of a difference: 3276.7
// (invalid) "无效", 3276.6 (not measured) " ".
std::array<QString, 4> ambientDiffTexts(const std::optional<AirValues>& first,
                                        const std::optional<AirValues>& second);

// The first air value of the stored measurements of storehouse `houseNo` at
// `testTimes` (the station's times, "yyyy年MM月dd日 hh:mm:ss"; one not stored
// is passed over) outside its rule (core/values/testdata_values.h), naming
// the storehouse `house`, the measurement, the column and the value as
// stored: no report prints a difference or a figure made of a text, a NULL
// or a number no sensor reads. Empty when all are taken.
QString airValuesRefusal(db::Connection& conn, int houseNo, const QString& house,
                         std::initializer_list<QString> testTimes);

}  // namespace reports
