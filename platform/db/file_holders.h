// Who has a file open. On Linux a connection that keeps a file open while
// the file is replaced by a rename goes on writing into the old, unlinked
// inode, so the compaction refuses to start while anyone holds the database.
// Having a file open says nothing of what a program does with it: whether a
// journal beside it is live is told by the locks (file_locks.h).
#pragma once

#include <QList>
#include <QString>

namespace db {

// Ids of the other processes with a descriptor on `path`, as far as /proc
// lets us see them; this process never counts (what it has open itself is
// its own connections' business: Connection::openInThisProcess). Empty when
// the file does not exist.
QList<qint64> otherProcessesHoldingFile(const QString& path);

// This process's descriptors (by number) on the file `fd` refers to, `fd`
// itself included. Closing any descriptor of a file drops every POSIX lock
// the process keeps on it, SQLite's included: a descriptor of ours may be
// closed only when no other of the process has the file.
QList<int> descriptorsOfThisProcessOn(int fd);

}  // namespace db
