/*
 * Reads and changes TFCon by column position. Each walk starts at the first row, and the cursor
 * stays where the walk stopped. store is the one write path, and it saves a row only when the
 * column changes. The in-sequence pair matches fans 1, 2, 3 and so on, and stops at the first gap.
 * writeFanSwitches keys each row by its own fan number.
 */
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
    // An equal value is skipped, so an unchanged row costs no update.
    if (fieldEquals(rs.field(column), value)) return;
    rs.setField(column, value);
    rs.update();
}

}  // namespace

bool fanTableEmpty(const core::RecordsetPtr& rs) {
    return core::detail::noRows(rs);
}

void sortFanTable(db::Recordset& rs) {
    rs.setSort(tfcon::kSort);
}

std::optional<long long> wholeField(const db::Recordset& rs, int column) {
    return wholeOf(rs.field(column));
}

std::vector<std::int16_t> fanTableHouses(db::Recordset& rs) {
    std::vector<std::int16_t> out;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        auto n = wholeField(rs, tfcon::kHouseNo);
        // A NULL, non-numeric or out-of-range storehouse number is skipped rather than truncated.
        if (!n || *n < INT16_MIN || *n > INT16_MAX) continue;
        const auto h = static_cast<std::int16_t>(*n);
        if (std::find(out.begin(), out.end(), h) == out.end()) out.push_back(h);
    }
    return out;
}

void setManualMode(db::Recordset& rs, std::optional<std::int16_t> houseNo, int mode) {
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        if (!houseNo || rowOf(rs, *houseNo)) store(rs, tfcon::kManualMode, mode);
}

bool moveToFirstRowOf(db::Recordset& rs, std::int16_t houseNo) {
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        if (rowOf(rs, houseNo)) return true;
    return false;
}

SwitchChoice readSwitchesInSequence(db::Recordset& rs, std::int16_t houseNo) {
    SwitchChoice c;
    int n = 0;
    for (rs.moveFirst(); !rs.eof() && n < tfcon::kFans; rs.moveNext()) {
        // Example: if the storehouse's rows come as fans 1, 2, 4, choices 0 and 1 are filled. The
        // fan-4 row never matches n + 1 = 3, so choices 2 to 7 stay unchosen.
        if (!rowOf(rs, houseNo) || !fieldEquals(rs.field(tfcon::kFanNo), n + 1)) continue;
        c[n] = !fieldEquals(rs.field(tfcon::kFanOn), 0);
        ++n;
    }
    return c;
}

void writeSwitchesInSequence(db::Recordset& rs, std::int16_t houseNo, const SwitchChoice& c) {
    int n = 0;
    for (rs.moveFirst(); !rs.eof() && n < tfcon::kFans; rs.moveNext()) {
        if (!rowOf(rs, houseNo) || !fieldEquals(rs.field(tfcon::kFanNo), n + 1)) continue;
        if (c[n]) store(rs, tfcon::kFanOn, *c[n] ? 1 : 0);
        ++n;
    }
}

void writeFanSwitches(db::Recordset& rs, std::int16_t houseNo, const core::FanSwitches& sw) {
    int n = 0;
    for (rs.moveFirst(); !rs.eof() && n < tfcon::kFans; rs.moveNext()) {
        if (!rowOf(rs, houseNo)) continue;
        // n counts the storehouse's rows, valid or not, so a row with a bad fan number still uses
        // up one of the eight.
        ++n;
        auto fan = wholeField(rs, tfcon::kFanNo);
        if (!fan || *fan < 1 || *fan > tfcon::kFans) continue;
        store(rs, tfcon::kFanOn, sw[static_cast<size_t>(*fan)]);
    }
}

}  // namespace ventilation
