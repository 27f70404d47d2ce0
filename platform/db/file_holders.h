// Who has a file open. On Linux a connection that keeps a file open while
// the file is replaced by a rename goes on writing into the old, unlinked
// inode, so the compaction refuses to start while anyone holds the database.
// Having a file open says nothing of what a program does with it: whether a
// journal beside it is live is told by the locks (file_locks.h).
#pragma once

#include <QList>
#include <QString>

namespace db {

// Ids of the processes (this one included) with a descriptor on `path`, as
// far as /proc lets us see them. Empty when the file does not exist.
QList<qint64> processesHoldingFile(const QString& path);

// True when this process has another descriptor on the file `fd` refers to.
// Closing any descriptor of a file drops every POSIX lock the process keeps
// on it, SQLite's included: `fd` may be closed only when this is false.
bool processHasOtherDescriptor(int fd);

}  // namespace db
