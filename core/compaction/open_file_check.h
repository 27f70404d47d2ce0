// Who holds a file open. On Linux a connection that keeps a file open while
// the file is replaced by a rename goes on writing into the old, unlinked
// inode, so the compaction refuses to start while anyone holds the database.
#pragma once

#include <QList>
#include <QString>

namespace core {

// Ids of the processes (this one included) with a descriptor on `path`, as
// far as /proc lets us see them. Empty when the file does not exist.
QList<qint64> processesHoldingFile(const QString& path);

}  // namespace core
