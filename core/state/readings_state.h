// Shared state, section "Readings".
#pragma once

#include <QString>
#include <array>
#include <cstddef>
#include <cstdint>

namespace core {

constexpr int kPointSlots = 601;  // PointTemps / OldPointTemps: indexes 0 to 600
constexpr std::int16_t kInvalidReading = 32767;

using Readings = std::array<std::int16_t, kPointSlots>;

// LayerStats(0 to 8, 0 to 2): per layer k the highest reading, the lowest and
// the point index of the highest. Laid out column by column, so the flat form
// [k], [9 + k], [18 + k] reaches the same three values.
struct LayerStatsTable {
    static constexpr int kLayers = 9;
    std::array<std::int16_t, 27> flat{};

    std::int16_t& operator[](int i) { return flat.at(static_cast<size_t>(i)); }
    std::int16_t operator[](int i) const { return flat.at(static_cast<size_t>(i)); }
    // which: 0 highest, 1 lowest, 2 index of the highest.
    std::int16_t& at(int layer, int which) { return (*this)[layer + kLayers * which]; }
    std::int16_t at(int layer, int which) const { return (*this)[layer + kLayers * which]; }
    std::int16_t& highest(int layer) { return at(layer, 0); }
    std::int16_t& lowest(int layer) { return at(layer, 1); }
    std::int16_t& indexOfHighest(int layer) { return at(layer, 2); }
};

struct ReadingsState {
    Readings PointTemps{};     // the shown measurement
    Readings OldPointTemps{};  // a stored measurement that is not shown
    std::int32_t GrainAverage = 0;
    LayerStatsTable LayerStats;
    std::array<std::int16_t, 3> AlarmStats{};  // alarm temperature, allowed, counted
    std::uint8_t AlarmLevel = 0;               // 0 no valid point, 1 normal, 2 alarm
    // Why the last count was refused (core::CountAlarmPoints): a value it
    // would compute with is outside its window's rule. The figures are then
    // 0 and the level 0, and whoever shows them tells this instead.
    QString AlarmProblem;
};

}  // namespace core
