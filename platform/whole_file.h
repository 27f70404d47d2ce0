// Writing a file whole or not at all. The bytes go into a new file beside the
// target, are synced, and take the target's name by a rename only when every
// one of them is on disk: a write that fails part-way (a full disk) leaves
// nothing under the name, and a file that was there stays as it was. The name
// is taken as the system takes it (landingOf): "beside" is the folder the file
// is really in. A pipe or a character device named as the target (a terminal,
// /dev/null, /dev/stdout or /dev/fd/N of a pipe) has no folder to write
// beside: the bytes go to it directly, every write checked, and a reader that
// has closed the pipe is a failure told like any other, never the end of the
// program (SIGPIPE).
#pragma once

#include <QByteArray>
#include <QString>

namespace platform {

struct WholeFileFailure {
    int osError = 0;  // the system's error number of the step that failed
    QString cause;    // that step in the keeper's words ("磁盘空间不足", …)
};

// `path` as the system walks it: absolute, each folder on the way resolved
// (links, "." and ".." taken as they are met, not as text), the last part as
// written, a link there not followed. A folder that is not there leaves the
// name as written: nothing can be made in it.
QString resolvedPath(const QString& path);

// Where a write to `path` lands: resolvedPath, then a link in the last part
// followed as an open follows it (a chain of links, each target read from the
// link's own folder); a link whose target is not there lands where the
// target would be made.
QString landingOf(const QString& path);

// True when `bytes` now lie under `path`; else false with `failure` set.
bool writeWholeFile(const QString& path, const QByteArray& bytes,
                    WholeFileFailure* failure = nullptr);

}  // namespace platform
