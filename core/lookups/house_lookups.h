// Lookups between storehouse numbers, names, extension units, kinds and grids,
// over the shared recordsets and the shared connection. A walk over a shared
// recordset leaves its cursor where the walk stopped; callers never rely on a
// shared recordset's position across these calls. An empty or missing table
// gives the "nothing found" result instead of an error.
#pragma once

#include <QString>
#include <cstdint>
#include <vector>

#include "core/state/shared_state.h"

namespace core {

// "" after "仓房基本信息表为空,请退出,选择库布点!" when StoreHouse is empty;
// "ErrCangName" after "无对应的仓名称,请确认仓房基本表是否正确!" when not found.
QString HouseNameOf(std::int16_t houseNo, SharedState& s);
// 0 (after the same messages) when StoreHouse is empty or the name is unknown.
std::int16_t HouseNoOf(const QString& houseName, SharedState& s);

// RowCount, ColCount, LayerCount, SplitterCount (and HouseLength, HouseWidth,
// HouseHeight from StoreHouse) of the named storehouse; unchanged when the
// name is not in BuildInfor. A splitter count, size or kind outside the
// layout editor's rules leaves the four at 0 and GridProblem saying which.
void LoadHouseGeometry(const QString& houseName, SharedState& s);

// CableDirection of the storehouse's WenSWz row as stored; 1 without a row.
std::uint8_t CableOrientationOf(std::int16_t houseNo, SharedState& s);

// What a view or report would compute with that breaks its rule
// (core/values/storehouse_values.h), as the keeper's words naming the
// storehouse, the column and the value; empty when all is within. The
// storehouse's number as StoreHouse holds it (HouseNo) and as BuildInfor
// holds it (HouseNu): each a storehouse number, the two the same, and no
// other storehouse's in either table; and a layout row of its name (StoreHouse
// without a row of the name is the lookups' own message).
QString houseNumberProblem(const QString& houseName, SharedState& s);
// The cable direction of its WenSWz row (none: direction 1, as read).
QString cableDirectionProblem(std::int16_t houseNo, const QString& houseName, SharedState& s);

// Extension unit of the storehouse (BuildInfor by name); 0 when not found.
std::int16_t ExtensionUnitOf(std::int16_t houseNo, SharedState& s);

// Numbers of every storehouse on the unit that has both a BuildInfor and a
// StoreHouse row, ascending. A unit without storehouses gives 11 zeros.
std::vector<std::int16_t> HousesOnExtensionUnit(std::int16_t unit, SharedState& s);

// HouseKind (0 flat, 1 silo, 2 other) by BuildInfor's HouseNu; 0 when not found.
std::int16_t HouseKindOf(std::int16_t houseNo, SharedState& s);

// The distinct extension units of BuildInfor, ascending; empty when none.
std::vector<std::int16_t> ListExtensionUnits(SharedState& s);

}  // namespace core
