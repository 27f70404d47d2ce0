// The readings records a month backup would carry. A month file holds
// 2 × UnitPoints bytes of each, padded with 32767: a record that holds no
// readings of its storehouse's grid (core::values::testdata::storedReadings)
// would come back from the file as readings nobody stored, so the backup
// refuses the month instead, naming the record.
#pragma once

#include <QString>

#include "platform/db/connection.h"

namespace backup::month {

// The first record of the month `monthText` ("yyyy年MM月") that holds no
// readings of its storehouse's grid (BuildInfor's row of its number, read
// as `unitPoints` slots; a storehouse without a layout row, or with one
// outside its rules, has no points to hold), told; empty when every one
// holds them.
QString monthRecordRefusal(db::Connection& main, const QString& monthText, int unitPoints);

}  // namespace backup::month
