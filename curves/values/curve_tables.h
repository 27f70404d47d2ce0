// The curve window's value tables: per month the accepted measurements
// (entries) with their day and the value of every curve kind, and the
// bookkeeping of which months hold entries. They belong to the window and
// outlive its unloading; every load clears them first.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <vector>

namespace curves {

// Air kinds of an entry, in the order the TestData columns hold them.
enum AirKind { kInTemperature = 0, kOutTemperature = 1, kInHumidity = 2, kOutHumidity = 3 };

// A curve's value at an entry, in tenths. Empty where the station stored no
// value (not measured or invalid): the curve leaves a gap there.
using CurveValue = std::optional<float>;

struct CurveEntry {
    int day = 0;                      // day of the month of TestDate
    std::array<CurveValue, 4> air{};  // the air columns
    CurveValue grain;                 // mean of the valid readings
    std::vector<CurveValue> layers;   // layer averages, one per layer
};

struct CurveTables {
    int year = 0;
    // months[m] (m = 1 to 12): the entries of month m in date order; a month
    // takes as many entries as the data hold.
    std::array<std::vector<CurveEntry>, 13> months{};
    // The month's count cell: written by year and quarter loads after every
    // entry, by a month load only when it reaches MonthTestCount.
    std::array<int, 13> monthCount{};
    int monthsSeen = 0;

    bool hasEntries(int m) const { return m >= 1 && m <= 12 && !months[std::size_t(m)].empty(); }
    void clear() { *this = CurveTables{}; }
};

}  // namespace curves
