// The records a month backup would carry. A month file holds 2 × UnitPoints
// bytes of each record's readings, padded with 32767, and its figures as
// numbers or blanks, its texts in GBK: a record that holds no readings of
// its storehouse's grid (core::values::testdata::storedReadings), a point
// reading no station stores (foreignReading), a figure the round does not
// store (a text, an air value outside −50…100 and the round's marks, a 水分
// outside 0…100) or a text with a character GBK has no bytes for (a 检测人
// "Zoë" typed in 天气情况) would come back from the file as values nobody
// stored, as '?', or be refused by 恢, so the backup refuses the month
// instead, naming the record (and the point or character).
#pragma once

#include <QString>

#include "platform/db/connection.h"

namespace backup::month {

// The first record of the month `monthText` ("yyyy年MM月") that holds no
// readings of its storehouse's grid (BuildInfor's row of its number, read
// as `unitPoints` slots; a storehouse without a layout row, or with one
// outside its rules, has no points to hold), a reading, figure or text the
// file cannot carry back as stored, told; empty when every one can be
// carried.
QString monthRecordRefusal(db::Connection& main, const QString& monthText, int unitPoints);

}  // namespace backup::month
