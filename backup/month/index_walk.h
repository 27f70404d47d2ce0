// SQL pieces that walk TestData through its (HouseNo, TestDate) index
// instead of reading every row with its point blob.
#pragma once

#include <QString>

namespace backup::month {

// A recursive common table "h(no)": every storehouse number in TestData,
// found by one index seek each. Use after "WITH RECURSIVE ".
inline QString everyHouseTable() {
    return QStringLiteral(
        "h(no) AS (SELECT MIN(HouseNo) FROM TestData UNION ALL "
        "SELECT (SELECT MIN(HouseNo) FROM TestData WHERE HouseNo > h.no) "
        "FROM h WHERE h.no IS NOT NULL)");
}

}  // namespace backup::month
