// The date window's arithmetic: the length of a month by the leap rule, and
// the date its year, month and day texts give.
#pragma once

#include <QString>
#include <optional>

namespace config::grain {

inline constexpr int kFirstYear = 1949, kLastYear = 2098;

// Days of the month the texts name (29 in February of a leap year); 31 when
// the texts are not numbers, so the day list keeps every day.
int daysInMonth(const QString& year, const QString& month);

// "yyyy-MM-dd" of the texts; nothing when they form no date.
std::optional<QString> pickedDateText(const QString& year, const QString& month,
                                      const QString& day);

}  // namespace config::grain
