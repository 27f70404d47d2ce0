// The files of one database on disk. Besides the database file SQLite keeps
// the write-ahead log (`-wal`), its shared index (`-shm`) and, for files with
// the rollback journal, `-journal`. A log or journal belongs to its database
// file only: left beside another file of that name it would be replayed into
// it, so whatever copies, replaces or deletes a database takes them along.
#pragma once

#include <QString>
#include <QStringList>

namespace db {

class Connection;

// "wal", "delete", … as SQLite names the journal mode of the connection's file.
QString journalMode(Connection& c);

// path-wal, path-shm and path-journal, in that order.
QStringList companionFiles(const QString& path);

// The companions that carry rows of their own (a log or a journal that is not
// empty), that is, those that must never be left beside another file.
QStringList companionsWithContent(const QString& path);

// Removes the companions of `path` (not the file itself). False, with the
// first name that could not go in `error`, when one stays.
bool removeCompanions(const QString& path, QString* error = nullptr);

// Removes the database file and its companions.
bool removeDatabaseFiles(const QString& path, QString* error = nullptr);

// Copies a database nobody is writing, with its log when it has one, to `to`
// (a name free of any file and companion). False with `error` set when that
// fails; nothing is left at `to` then.
bool copyDatabaseFiles(const QString& from, const QString& to, QString* error = nullptr);

}  // namespace db
