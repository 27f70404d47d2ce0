// Shared state, section "Comparison of two measurements".
#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <vector>

namespace core {

struct ComparisonState {
    bool CompareMode = false;
    QString CompareTime1, CompareTime2;
    std::vector<std::int16_t> CompareTemps1, CompareTemps2, DiffTemps;  // one per point slot
    std::array<QString, 4> AmbientValues1, AmbientValues2, AmbientDiffs;
    std::int16_t SiloCompare = 0;
    // While a comparison holds its second measurement in PointTemps: the
    // shown measurement the readings were borrowed from (house 0: none).
    std::int16_t BorrowedFromHouse = 0;
    QString BorrowedFromTime;
};

}  // namespace core
