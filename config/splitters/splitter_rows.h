// The splitter table of one extension unit: one row per splitter of every
// storehouse wired to the unit, the secondary-line rule, and the save that
// replaces the unit's BuildType rows in one transaction.
#pragma once

#include <QString>
#include <vector>

#include "core/state/shared_state.h"
#include "platform/db/connection.h"

namespace config::splitters {

struct SplitterRow {
    int house = 0;  // 0: the placeholder row of a unit without splitters
    QString name;
    int k = 0;  // the splitter's number in its storehouse, from 1
    int line = 0;
    int points = 0;
};

// The storehouses of the unit, ascending; the unit's "no storehouse" zeros
// are left out.
std::vector<int> unitHouses(int unit, core::SharedState& s);

// The rows of the unit in order: storehouses ascending, within each k = 1 to
// its FxqCount, with FxqZh and FxqDs of its BuildType row (0 and 0 without
// one). A unit whose storehouses have no splitters gives one row of zeros.
std::vector<SplitterRow> FillSplitterRows(int unit, core::SharedState& s);

// The keeper chose `value` on row `i`: a 1 carries on to every later row, a
// 0 to every earlier row.
void applyLineRule(std::vector<int>& lines, int i, int value);

// The first row whose point count or secondary line breaks its rule
// (core/values/storehouse_values.h), naming the storehouse, the splitter and
// the value; empty when every row keeps to its rules.
QString rowsRefusal(const std::vector<SplitterRow>& rows);

// Why the unit's splitters cannot be shown and saved as they are: a
// storehouse of the unit whose number, splitter count or grid breaks its
// rule (its rows are left out, so a save would delete them), told first; or
// a row as rowsRefusal. Empty when none.
QString unitRefusal(int unit, const std::vector<SplitterRow>& rows, core::SharedState& s);
// Only the first kind: what no change in this window can mend.
QString unitLayoutRefusal(int unit, core::SharedState& s);

struct SaveResult {
    bool ok = false;
    QString message;
    bool dbFailure = false;  // the message is the database's refusal of the write
};

// Deletes every BuildType row of `houses` and writes `rows` (FxqNo = FxqHao
// = k); rows without a storehouse are not written. One transaction. Rows
// outside their rules (rowsRefusal) are refused before anything is written.
SaveResult saveSplitterRows(db::Connection& c, const std::vector<int>& houses,
                            const std::vector<SplitterRow>& rows);

}  // namespace config::splitters
