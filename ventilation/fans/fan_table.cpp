#include "ventilation/fans/fan_table.h"

#include <algorithm>

#include "core/lookups/lookup_support.h"

namespace ventilation {

using core::detail::fieldEquals;
using core::detail::wholeOf;

namespace {

bool rowOf(const db::Recordset& rs, std::int16_t houseNo) {
    return fieldEquals(rs.field(tfcon::kHouseNo), houseNo);
}

// Saves `value` into the current row's column unless it holds it already.
void store(db::Recordset& rs, int column, int value) {
    if (fieldEquals(rs.field(column), value)) return;
    rs.setField(column, value);
    rs.update();
}

}  // namespace

bool FanTableEmpty(const core::RecordsetPtr& rs) {
    return core::detail::noRows(rs);
}

void SortFanTable(db::Recordset& rs) {
    rs.setSort(tfcon::kSort);
}

std::optional<long long> WholeField(const db::Recordset& rs, int column) {
    return wholeOf(rs.field(column));
}

std::vector<std::int16_t> FanTableHouses(db::Recordset& rs) {
    std::vector<std::int16_t> out;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        auto n = WholeField(rs, tfcon::kHouseNo);
        if (!n || *n < INT16_MIN || *n > INT16_MAX) continue;
        const auto h = static_cast<std::int16_t>(*n);
        if (std::find(out.begin(), out.end(), h) == out.end()) out.push_back(h);
    }
    return out;
}

void SetManualMode(db::Recordset& rs, std::optional<std::int16_t> houseNo, int mode) {
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        if (!houseNo || rowOf(rs, *houseNo)) store(rs, tfcon::kManualMode, mode);
}

bool MoveToFirstRowOf(db::Recordset& rs, std::int16_t houseNo) {
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        if (rowOf(rs, houseNo)) return true;
    return false;
}

SwitchChoice ReadSwitchesInSequence(db::Recordset& rs, std::int16_t houseNo) {
    SwitchChoice c;
    int n = 0;
    for (rs.moveFirst(); !rs.eof() && n < tfcon::kFans; rs.moveNext()) {
        if (!rowOf(rs, houseNo) || !fieldEquals(rs.field(tfcon::kFanNo), n + 1)) continue;
        c[n] = !fieldEquals(rs.field(tfcon::kFanOn), 0);
        ++n;
    }
    return c;
}

void WriteSwitchesInSequence(db::Recordset& rs, std::int16_t houseNo, const SwitchChoice& c) {
    int n = 0;
    for (rs.moveFirst(); !rs.eof() && n < tfcon::kFans; rs.moveNext()) {
        if (!rowOf(rs, houseNo) || !fieldEquals(rs.field(tfcon::kFanNo), n + 1)) continue;
        if (c[n]) store(rs, tfcon::kFanOn, *c[n] ? 1 : 0);
        ++n;
    }
}

void WriteFanSwitches(db::Recordset& rs, std::int16_t houseNo, const core::FanSwitches& sw) {
    int n = 0;
    for (rs.moveFirst(); !rs.eof() && n < tfcon::kFans; rs.moveNext()) {
        if (!rowOf(rs, houseNo)) continue;
        ++n;
        auto fan = WholeField(rs, tfcon::kFanNo);
        if (!fan || *fan < 1 || *fan > tfcon::kFans) continue;
        store(rs, tfcon::kFanOn, sw[static_cast<size_t>(*fan)]);
    }
}

}  // namespace ventilation
