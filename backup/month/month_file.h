// The writer's and the reader's work on the month backup file, without the
// questions the windows ask around it.
#pragma once

#include <QDate>
#include <QString>
#include <functional>

#include "config/grain/date_pick.h"

namespace db {
class Connection;
}

namespace backup::month {

// The years a date box of the station offers (the grain date window's list,
// the widest): a month outside them is no month of the station's readings,
// and one restored would stand as the newest or oldest reading for good.
inline constexpr int kFirstYear = ::config::grain::kFirstYear;
inline constexpr int kLastYear = ::config::grain::kLastYear;
bool isStationMonth(const QDate& monthStart);

// A storehouse gets at most one row per measuring round, and a round stores
// nothing before its third command byte (the unit list, the presence query,
// the first unit's data request), each sent after the control's 5-second
// pause: one round in 15 s at most.
inline constexpr qint64 kRowsPerHouseAndDay = 24 * 60 * 60 / 15;

// The most records a month of the depot can hold: its storehouses (at least
// one, at most the most a station holds, whatever a table says) times the
// days of `monthText` times kRowsPerHouseAndDay; 0 for a text that is no
// month.
qint64 monthRecordLimit(int storehouses, const QString& monthText);
// The same for the storehouses in `main`'s StoreHouse table.
qint64 monthRecordLimit(db::Connection& main, const QString& monthText);

// Writes the work table's rows as the month backup file at `path`, replacing
// an old file only once the new one is complete. False with `error` set when
// the file cannot be written (the old file then stays as it was).
bool writeMonthFile(db::Connection& work, const QString& path, int unitPoints, QString* error);

struct ReadOutcome {
    enum Status { Missing, Rejected, Read } status = Missing;
    QString error;  // Rejected: the file and record at fault
    int rows = 0;   // Read: records now in the work table
};

// Opens `path` once (a regular file; anything else at the name is Missing)
// and refuses a file whose name is no month of the station (isStationMonth),
// then by the size of the file opened, before a byte is read, one that holds
// no record, is not a whole number of records or holds more than
// `maxRecords` (monthRecordLimit of its month: a file larger than its month
// could hold); otherwise reads it record by record, `afterJudged` first
// (where a test changes the file). A file cut meanwhile is told as changed
// while it was read. Only a file whose every record converts and lies in the
// month of the file's name (parseRecord) replaces the work table's rows.
// Database errors throw.
ReadOutcome readMonthFile(const QString& path, db::Connection& work, int unitPoints,
                          qint64 maxRecords, const std::function<void()>& afterJudged = {});

}  // namespace backup::month
