// How much configuration the station can hold, and why. A configuration
// copy with more rows than these is no configuration of this station: it is
// refused before a row of it is read (config_check), and a file larger than
// the most these rows can take is refused before it is even copied
// (maxConfigFileBytes). The demo and the large benchmark station are built
// within these limits.
#pragma once

#include <QString>

namespace db {
class Connection;
}

namespace backup::config {

// Extension units 1 to 32: a unit travels on the host line as the byte
// unit + 0x50, and the presence reply has a bit for each of the 32.
inline constexpr int kMaxUnits = 32;
// The measurement window places a storehouse's plan button for each
// BuildInfor row, buttons 1 to 51.
inline constexpr int kMaxStorehouses = 51;
// A unit's data is decoded into the storehouses of its list, which has room
// for 11.
inline constexpr int kMaxStorehousesPerUnit = 11;
// The layout editor gives a storehouse its splitter rows FxqNo 1 to 16, and
// the splitter table rewrites them as at most that many.
inline constexpr int kMaxSplittersPerStorehouse = 16;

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
// character), plus a megabyte for the file's own pages. Some two megabytes.
qint64 maxConfigFileBytes(db::Connection& main);

}  // namespace backup::config
