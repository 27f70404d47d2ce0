// The writer's and the reader's work on the month backup file, without the
// questions the windows ask around it.
#pragma once

#include <QString>

namespace db {
class Connection;
}

namespace backup::month {

// Writes the work table's rows as the month backup file at `path`, replacing
// an old file only once the new one is complete. False with `error` set when
// the file cannot be written (the old file then stays as it was).
bool writeMonthFile(db::Connection& work, const QString& path, int unitPoints, QString* error);

struct ReadOutcome {
    enum Status { Missing, Rejected, Read } status = Missing;
    QString error;  // Rejected: the file and record at fault
    int rows = 0;   // Read: records now in the work table
};

// Checks the whole file at `path`; only a sound file replaces the work
// table's rows (an empty file leaves it empty). Database errors throw.
ReadOutcome readMonthFile(const QString& path, db::Connection& work, int unitPoints);

}  // namespace backup::month
