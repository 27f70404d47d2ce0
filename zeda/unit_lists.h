// Lists of extension units as a round keeps them: never empty, the list [0]
// stands for no unit, 0 is never counted.
#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace zeda {

using UnitList = std::vector<std::uint8_t>;

inline UnitList emptyUnits() {
    return UnitList{0};
}

// FenJiNo ("1,3,5") to a list in text order, duplicates kept. Every piece must
// read as a number 0..255 (blanks around it allowed, a fraction rounded half
// to even); otherwise nullopt and *error says why.
std::optional<UnitList> parseUnitList(const QString& text, QString* error = nullptr);

// The whole-number part of the number that text begins with (blanks before
// it allowed, anything after it ignored: "3", "3,5" and "3.9" give 3), as the
// extension self-test reads its unit from FenJiNo; nullopt when text does not
// begin with a number.
std::optional<long long> leadingWholeNumber(const QString& text);

// Ascending distinct units 1..32 of a and b; [0] when none.
UnitList unionUnits(const UnitList& a, const UnitList& b);
// Elements of a, in a's order, found nowhere in b; [0] when none.
UnitList diffUnits(const UnitList& a, const UnitList& b);
// Elements that are not 0.
int countUnits(const UnitList& a);

}  // namespace zeda
