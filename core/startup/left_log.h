// A log left beside the main database by a program that ended without
// closing it (a crash, kill -9, a power cut): the rollback journal of a
// transaction it had not finished, or the write-ahead log of a file an
// earlier version kept in that mode. SQLite applies such a log to whatever
// file bears the database's name: beside a file it was not written for (an
// older copy put back by hand) it would damage that file for good. So before
// the station opens the database, a pair with a log is read back whole on a
// scratch copy, and the start is refused, both files kept as they are, when
// the log does not fit.
//
// A log is left, not live, as SQLite decides it: by the file's lock bytes
// (platform/db/file_locks.h; a write-ahead log by those of the file's -shm),
// never by who has the file open. The log judged
// is the one SQLite would apply: beside the database's name as SQLite gives
// it (a link followed to its target). The check holds a reader's lock on the
// file from its first look to its verdict, and reads the file and its log
// through descriptors it keeps, so no connection anywhere rolls the journal
// back meanwhile and what it decides is what happens; the first open then
// goes through the gate of platform/db/log_gate.h, which lets only the log
// judged be applied.
#pragma once

#include <QString>
#include <functional>

namespace core::startup {

enum class LeftLog {
    None,          // no log beside the file, an empty one, or one gone meanwhile
    InUse,         // a writer's live transaction (or an open file's log): the open waits as usual
    Fits,          // the file and its log read back whole together
    Foreign,       // the file reads back whole alone, not with the log
    Damaged,       // the file reads back whole neither alone nor with the log
    Unreadable,    // the file does not open with the key, alone or with the log: a
                   // wrong key or a damaged file (SQLCipher cannot tell them apart)
    NoAccess,      // this user may not read the file or its log (`detail` names it)
    Unchecked,     // no scratch copy could be made (`detail` says why)
    NotWritable,   // the pair fits, but putting it back needs `detail` (the folder,
                   // the file or the journal) written, which this user may not
    NotAFile,      // something other than a file (a folder) bears the journal's name
    StillWritten,  // the log kept changing while no connection had the file: another
                   // program (a copy under way) is still writing it
};

struct LeftLogCheck {
    LeftLog verdict = LeftLog::None;
    QString log;   // the log found beside the file (beside a link's target)
    QString file;  // where the file really lies, when its name is a link
    QString detail;
    bool appendOnly = false;  // NotWritable: `detail` is append-only (chattr +a)
};

// The log beside `databasePath` that SQLite would apply at the next open: a
// write-ahead log with frames, else a rollback journal whose first byte is
// not zero (a journal with a header SQLite would not play back is one too:
// the open takes it away, which the check must judge first), beside the
// name SQLite gives the file (db::sqliteFileName). Empty when there is none.
QString leftLogOf(const QString& databasePath);

// Reads the files only; the scratch copy goes to the temporary folder (or,
// when that cannot take it, beside the database) and is removed again, and a
// copy an earlier check left behind when its program was killed is removed
// first. The database is read through the one descriptor that holds the
// lock, closed at the end only when no connection of this process has the
// file (closing it would drop that connection's locks).
LeftLogCheck checkLeftLog(const QString& databasePath, const QString& key);

// The keeper's message for a log the station will not apply, naming both
// files (and where the file really lies when its name is a link); empty when
// the start may go on (None, InUse, Fits). A log beside a file the key cannot
// read is refused too: whose it is cannot be told. Whatever is refused stays
// byte for byte.
QString leftLogRefusal(const LeftLogCheck& check, const QString& databasePath);

// The first open of the main database of `stationFolder` by every program
// that may be the first to open it after a crash (the station at start,
// orva-report, orva-demo-run, zedasim --station): judges the log left beside
// it, then runs `open` (core::OpenDatabase) through the gate of that verdict,
// the check's lock kept until the connection has read the file. A program
// holding the file is waited for once, five seconds (scaled): the check's
// wait for its lock and the open's first read share them. An open the gate
// stopped (a log met that was not judged, the file or its name changed, a
// writer the first read gave way to) is judged and run again, the database
// looked for again. Returns the keeper's message when the log is refused,
// `open` not run or its connection gone; empty when `open` ran. What `open`
// throws otherwise passes on.
QString openWithLeftLogCheck(const QString& stationFolder, const QString& key,
                             const std::function<void()>& open);

}  // namespace core::startup
