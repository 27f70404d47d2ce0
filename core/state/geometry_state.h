// Shared state, section "Geometry of the current storehouse (LoadHouseGeometry)".
#pragma once

#include <cstdint>

namespace core {

struct GeometryState {
    int RowCount = 0;  // BudianLong: cable rows (flat) or size class (silo)
    int ColCount = 0;  // BudianWidth: cables per row, or cables of a silo
    std::uint8_t LayerCount = 0;
    std::uint8_t SplitterCount = 0;
    std::uint8_t CableOrientation = 0;  // 1 to 4
    std::int16_t CurLayer = 0;
    double HouseLength = 0, HouseWidth = 0;  // metres
    float HouseHeight = 0;
};

}  // namespace core
