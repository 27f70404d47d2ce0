// The checks of the start-up road: the database's version, and a clear text
// for every way the database can fail to open, so the keeper learns the
// cause instead of meeting a crash.
#pragma once

#include <QString>
#include <QVariant>

namespace db {
class DbError;
}

namespace core {
struct SharedState;
}

namespace core::startup {

// The version this program expects, compared at single precision.
inline constexpr float kExpectedVersion = 1.9f;

inline const QString kVersionMessage =
    QStringLiteral("数据库的版本和当前的软件版本不一致，请使用安装目录中的数据库转换程序！！！");

// True when `v` (a number or a text, as the column returned it) equals 1.9
// taken as a single-precision number.
bool versionMatches(const QVariant& v);

// Reads Version from the first row of the table Version on the main
// connection. On a mismatch, or when the table, its row or the value cannot
// be read, tells the version message (start_problem.h) and returns false.
bool CheckDatabaseVersion(SharedState& s);

// True when StoreName holds a row (the depot title comes from it).
bool hasStoreNameRow(SharedState& s);

// The first open of a run: a log left beside the database is checked before
// anything opens the file, then the session opens on `stationFolder` through
// the gate of that verdict (left_log.h, openWithLeftLogCheck), which applies
// a log that fitted (a journal rolled back, a write-ahead log folded in), so
// that the file alone holds every row. The copies a compaction killed midway
// left go before the session opens: the compacted one beside the file, the
// old file's in `backupFolder`.
// Empty when the session is open; otherwise the keeper's message, the
// session and the files untouched.
QString openDatabaseAtStart(SharedState& s, const QString& stationFolder, const QString& key,
                            const QString& backupFolder);

// The keeper's message for a database that could not be opened.
QString openFailureText(const db::DbError& e, const QString& databasePath);
QString missingStoreNameText();

// The keeper's message when the station cannot store a measurement: the
// database opened read-only, or its folder (where the journal of every write
// goes) cannot be written; the station then opens for viewing. Empty when
// both can be written.
QString notWritableText(SharedState& s, const QString& databasePath);

}  // namespace core::startup
