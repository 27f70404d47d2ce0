// The files of one database on disk. Besides the database file SQLite keeps
// the rollback journal (`-journal`) while a transaction writes, and, for a
// file an earlier version kept in write-ahead mode, the log (`-wal`) and its
// shared index (`-shm`). A journal or log belongs to its database file only:
// left beside another file of that name it would be applied to it, so
// whatever copies, replaces or deletes a database takes them along.
#pragma once

#include <QString>
#include <QStringList>

class QFile;

namespace db {

class Connection;

// "wal", "delete", … as SQLite names the journal mode of the connection's file.
QString journalMode(Connection& c);

// What a name stands for, from one look: a writer's journal deleted between
// two looks would be there at the first and "not a file" at the second. A
// link is followed, as SQLite follows it; with Links::NotFollowed the name
// itself is looked at (lstat), so a link whose target is gone is Other: a
// name that is there all the same, and takes a new file's place. A name that
// cannot be looked at counts as missing.
enum class PathKind { Missing, File, Other };
enum class Links { Followed, NotFollowed };
struct PathLook {
    PathKind kind = PathKind::Missing;
    qint64 size = 0;  // a file's size
};
PathLook lookAt(const QString& path, Links links = Links::Followed);

// path-wal, path-shm and path-journal, in that order.
QStringList companionFiles(const QString& path);

// The companions that carry rows of their own (a log or a journal that is not
// empty), that is, those that must never be left beside another file.
QStringList companionsWithContent(const QString& path);

// Removes the companions of `path` (not the file itself). False, with the
// first name that could not go and the system's cause in `error`, when one
// stays; one that goes meanwhile is gone.
bool removeCompanions(const QString& path, QString* error = nullptr);

// Removes the database file and its companions.
bool removeDatabaseFiles(const QString& path, QString* error = nullptr);

// Copies a database nobody is writing, with its log or journal when it has
// one with content, to `to` (a name free of any file and companion), the
// copies made with this user's own permissions. The database's bytes are read
// through `held` when it is given (a descriptor of this process that must
// stay open, see copyHeldFile). False with `error` set (the file and the
// system's cause) when that fails; nothing is left at `to` then.
bool copyDatabaseFiles(const QString& from, const QString& to, QString* error = nullptr,
                       QFile* held = nullptr);

// Copies the bytes read through `from` (open; read from its start) into a
// new file `to`, made with this user's own permissions, unsynced: a scratch
// copy of a file or log held open as it was judged. False with `error` set
// (`source` named, and the system's cause) when that fails, nothing left at
// `to`.
bool copyOpenFile(QFile& from, const QString& to, const QString& source, QString* error = nullptr);

// Copies the bytes of a database file that a connection of this process
// holds (locked), read through `held`, which this opens unless it is open.
// The caller keeps `held` open until every connection of this process has
// let the file go: closing any descriptor of a file drops every lock the
// process holds on it, and another program could then write into the file
// while the connection believes it holds it alone. `to` is written afresh,
// with the held file's permissions (and its owner where this user may give
// it: root), and synced; false with `error` set (and the system's error number in
// `osError`, a full disk told apart) when that fails, nothing left at `to`.
// A `held` opened on a descriptor has no name: `from` names it then.
bool copyHeldFile(QFile& held, const QString& to, QString* error = nullptr, int* osError = nullptr,
                  const QString& from = QString());

}  // namespace db
