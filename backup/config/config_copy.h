// Configuration backup and restore: the seven configuration tables copied,
// row by row and column by position, between the main database and the
// configuration file CwPz.mdb (plain SQLite).
#pragma once

#include <QString>
#include <QStringList>

#include "backup/config/config_keys.h"

namespace db {
class Connection;
class DbError;
}  // namespace db

namespace backup::config {

class TakenConfig;

inline constexpr const char* kConfigFileName = "CwPz.mdb";
// Emptied by a backup and never filled.
inline constexpr const char* kUnusedTable = "ZZjyTable";

// The order of the copies, both ways.
const QStringList& configOrder();

// Empty when `config` can be restored from: nothing in it but tables (no
// trigger, view or index: the station makes none there), every table of the
// order among them, each with the main table's columns in order and its rows
// numbered (no WITHOUT ROWID table); else what is wrong, for the keeper.
// Tables beyond the order are never taken.
QString checkConfigTables(db::Connection& main, db::Connection& config);

// Checks the copy `taken` holds: its tables (checkConfigTables) and rows
// (checkConfigRows); empty when it is sound, with its rows as the station's
// file is to hold them in `rows` (when given), else the keeper's message
// naming the handed-in file (also when it could not be taken). Nothing is
// written.
QString checkConfigFile(db::Connection& main, const TakenConfig& taken, ConfigRows* rows = nullptr);
// The same for `path`, taken afresh.
QString checkConfigFile(db::Connection& main, const QString& path);

// The keeper's words for a database error of reading a configuration file.
QString unreadableText(const db::DbError& e);

// Backup: empties the eight tables of `config` and copies the seven main
// tables into it, in one transaction.
void backupTables(db::Connection& main, db::Connection& config);

// Restore: empties the seven main tables and fills them with `config`'s
// rows, each value in its main column's type (taken_rows), in one
// transaction; `config` must be a copy that passed checkConfigFile. Any
// failure rolls back and throws, leaving the main tables as they were.
void restoreTables(db::Connection& config, db::Connection& main);

}  // namespace backup::config
