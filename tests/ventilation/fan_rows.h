// What the fan tests read back from TFCon.
#pragma once

#include <vector>

#include "platform/db/connection.h"

namespace ventilation::testing {

// Column `col` of the storehouse's fan rows in fan order; −99 for NULL.
inline std::vector<int> fanColumn(db::Connection& c, int house, const char* col) {
    std::vector<int> out;
    for (const auto& r :
         c.query(QStringLiteral("SELECT \"%1\" FROM TFCon WHERE HouseNo = ? ORDER BY TFJNo")
                     .arg(QLatin1String(col)),
                 {house}))
        out.push_back(r[0].isNull() ? -99 : r[0].toInt());
    return out;
}

}  // namespace ventilation::testing
