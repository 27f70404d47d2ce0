// The demo depot's grain records and address file beyond what every
// storehouse gets: one storehouse with a history to browse (a closed earlier
// batch, a partial take-out and the batch in store), one still holding the
// layout editor's placeholder rows, and the address file of 1号仓's first
// splitter in the folder "地址".
#pragma once

#include <QString>

#include "tools/demo/house_rows.h"

namespace db {
class Connection;
}

namespace demo {

// 1号仓 (`history`) gets its history, `placeholder` the editor's rows; in the
// caller's transaction.
void addGrainHistory(db::Connection& c, const HouseSpec& history, const HouseSpec& placeholder);

// "<stationDir>/地址/1号.1.txt": a title line, then the splitter's serials
// as blank-separated pairs.
void writeDemoAddressFile(db::Connection& c, const QString& stationDir, const HouseSpec& h);

}  // namespace demo
