// What a configuration copy may hold: a table no more rows than the
// station's windows can leave in it (core/data/station_limits), a file no
// larger than those rows can take. A copy beyond them is no configuration of
// this station: refused before a row of it is read (config_check), or before
// it is even copied (maxConfigFileBytes).
#pragma once

#include <QString>

#include "core/data/station_limits.h"

namespace db {
class Connection;
}

namespace backup::config {

using core::kMaxSplittersPerStorehouse;
using core::kMaxStorehouses;
using core::kMaxStorehousesPerUnit;
using core::kMaxUnits;

// The most rows the station's windows can leave in a configuration table,
// and the reason in the keeper's words; {0, ""} for a table of no other
// configuration (never limited here).
struct RowLimit {
    int rows = 0;
    QString why;
};
RowLimit rowLimit(const QString& table);

// The size no configuration file of the station comes near: twice the bytes
// the limited rows can take when every number is 8 bytes and every text of
// `main`'s text columns is as long as its column holds (4 bytes a
// character), plus a megabyte for the file's own pages. Some eight megabytes.
qint64 maxConfigFileBytes(db::Connection& main);

}  // namespace backup::config
