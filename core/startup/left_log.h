// A write-ahead log left beside the main database by a program that ended
// without closing it (a crash, kill -9, a power cut). SQLite replays such a
// log into whatever file bears the database's name: beside a file it was not
// written for (an older copy put back by hand) it would be folded into that
// file at the next close and damage it for good. So before the station opens
// the database, a pair with a log is read back whole on a scratch copy, and
// the start is refused, both files kept as they are, when the log does not fit.
#pragma once

#include <QString>

namespace core::startup {

enum class LeftLog {
    None,        // no log beside the file, or an empty one
    InUse,       // a running program holds the database: the log is its own
    Fits,        // the file and its log read back whole together
    Foreign,     // the file reads back whole alone, not with the log
    Damaged,     // the file reads back whole neither alone nor with the log
    Unreadable,  // the file does not open with the key: the open itself says why
    Unchecked,   // no scratch copy could be made (`detail` says why)
};

struct LeftLogCheck {
    LeftLog verdict = LeftLog::None;
    QString detail;
};

// Reads the files only; the scratch copy goes to the temporary folder (or,
// when that cannot take it, beside the database) and is removed again. Call
// it before this process opens the database: copying closes descriptors,
// and on Linux that would drop the locks of a connection of this process.
LeftLogCheck checkLeftLog(const QString& databasePath, const QString& key);

// The keeper's message for a log the station will not apply, naming both
// files; empty when the start may go on (None, InUse, Fits, Unreadable).
QString leftLogRefusal(const LeftLogCheck& check, const QString& databasePath);

// Both for the main database of `stationFolder`, as every program calls it
// that may be the first to open the database after a crash (the station at
// start, orva-report, orva-demo-run): the message, empty when the open may
// go on.
QString leftLogRefusalIn(const QString& stationFolder, const QString& key);

}  // namespace core::startup
