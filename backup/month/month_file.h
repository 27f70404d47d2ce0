// The writer's and the reader's work on the month backup file, without the
// questions the windows ask around it.
#pragma once

#include <QString>

namespace db {
class Connection;
}

namespace backup::month {

// A storehouse gets at most one row per measuring round, and every round
// opens with the control's 5-second pause before its first command.
inline constexpr qint64 kRowsPerHouseAndDay = 24 * 60 * 60 / 5;

// The most records a month of the depot can hold: its storehouses (at least
// one) times the days of `monthText` times kRowsPerHouseAndDay; 0 for a text
// that is no month.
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

// Refuses by its size alone a file that holds no record, is not a whole
// number of records or holds more than `maxRecords`; otherwise reads it
// record by record. Only a file whose every record converts replaces the work
// table's rows. Database errors throw.
ReadOutcome readMonthFile(const QString& path, db::Connection& work, int unitPoints,
                          qint64 maxRecords);

}  // namespace backup::month
