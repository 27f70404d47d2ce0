// A configuration copy's rows as the station's own file will hold them:
// each value in the type of the station's column, whatever the copy's
// column declares (or leaves undeclared). A number column takes a number or
// a text that reads as one (blanks of any kind around it ignored) and holds
// it as a number, never as the text; a text column takes a text and holds a
// number as the text the layout editor's box shows ("5", never "5.0"). The
// windows' rules, the keys and the restore all work on these values, so what
// is judged is what is written.
#pragma once

#include <QString>

#include "backup/config/config_keys.h"

namespace db {
class Connection;
}

namespace backup::config {

struct TakenRows {
    ConfigRows rows;  // every table of configOrder()
    // The first value its column's type cannot hold, told at its place
    // ("…（表WenSWz第1行CableDirection列）的值“2.5”不是整数"); empty when
    // every value is taken.
    QString refusal;
};

// The rows of `config`'s tables (each with `main`'s columns, see
// checkConfigTables), in configOrder() and row order, taken into `main`'s
// column types.
TakenRows takeConfigRows(db::Connection& main, db::Connection& config);

// Replaces the seven tables of `main` by `rows` (taken and checked), each
// value stored as the station stores it in its column (a yes as -1, a
// single at single precision), in one transaction.
void writeConfigRows(const ConfigRows& rows, db::Connection& main);

}  // namespace backup::config
