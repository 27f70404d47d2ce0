// What a configuration copy must hold before it may replace the station's
// configuration: the tables the station cannot start or measure without hold
// rows, no table more rows than the station can have (config_limits), every
// number column holds a number its readers can take, every text column a
// text of at most core::kTextColumnSize characters, each table's rows pass
// the rules of the windows that store them (the layout editor's save check
// of a storehouse row, every table's values by core/values/config_columns),
// and the keys are as those windows keep them (config_keys). A refused value
// is told by the window and box that store it as well as its table, row and
// column (config_columns). Read only: nothing is written to either file.
#pragma once

#include <QString>

#include "backup/config/config_keys.h"

namespace db {
class Connection;
}

namespace backup::config {

// Empty when the rows of `config` (whose tables already match `main`'s, see
// checkConfigTables) may be restored, with the rows as they are to be
// written in `taken` (when given); else what is wrong, naming the table and,
// for a bad value, its row (from 1, in the copy's order) and column.
QString checkConfigRows(db::Connection& main, db::Connection& config, ConfigRows* taken = nullptr);

}  // namespace backup::config
