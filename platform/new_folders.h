// Folders a tool makes for a file it writes, as `mkdir -p` makes them, told
// in the keeper's words when one cannot be made, and taken away again when
// the run fails: a failed run leaves nothing it made.
#pragma once

#include <sys/types.h>

#include <QString>
#include <QStringList>

namespace platform {

struct NewFolders {
    QStringList made;  // the folders made, outermost first
    QString failed;    // the folder that could not be made; "" when all are there
    QString cause;     // why, in the keeper's words
    bool ok() const { return failed.isEmpty(); }
};

// Makes `folder` and every missing folder above it, each with `mode` as the
// umask leaves it (a folder others must not write: 0755, whatever the
// umask). What was made before a failure is taken away again.
NewFolders makeFolders(const QString& folder, mode_t mode = 0777);

// Takes the folders made away, innermost first, each only while it is empty.
void removeFolders(const QStringList& made);

}  // namespace platform
