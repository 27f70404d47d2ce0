// Shared state, section "Geometry of the current storehouse (LoadHouseGeometry)".
#pragma once

#include <QString>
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
    // Why the grid above is empty: a value of the storehouse's BuildInfor
    // row outside its rule, told naming the storehouse, the column and the
    // value (core::values::gridRefusal); empty when the grid is the row's.
    // Whatever computes with the grid refuses while it is set.
    QString GridProblem;
};

}  // namespace core
