// The air-value differences of two compared measurements of one storehouse,
// printed in the comparison report's header.
#pragma once

#include <QString>
#include <array>
#include <optional>

namespace reports {

// In-store temperature, outside temperature, in-store humidity, outside humidity.
using AirValues = std::array<float, 4>;

// Time 1 minus time 2 for each air value, as plain text ("5.2", "-0.5", "0").
// A measurement that is missing counts as 0 for every value. A marker on
// either side gives the marker's text instead of a difference: 3276.7
// (invalid) "无效", 3276.6 (not measured) " ".
std::array<QString, 4> ambientDiffTexts(const std::optional<AirValues>& first,
                                        const std::optional<AirValues>& second);

}  // namespace reports
