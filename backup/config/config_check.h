// What a configuration copy must hold before it may replace the station's
// configuration: the tables the station cannot start or measure without hold
// rows, every number column holds a number its readers can take, every text
// column a text of at most core::kTextColumnSize characters, every
// storehouse row passes the layout editor's save check, and every value of
// the settings rows (CanShuA, CanShuB) is one its settings window takes. Read only: nothing
// is written to either file.
#pragma once

#include <QString>

namespace db {
class Connection;
}

namespace backup::config {

// Empty when the rows of `config` (whose tables already match `main`'s, see
// checkConfigTables) may be restored; else what is wrong, naming the table
// and, for a bad value, its row (from 1, in the copy's order) and column.
QString checkConfigRows(db::Connection& main, db::Connection& config);

}  // namespace backup::config
