// Writing a file whole or not at all. The bytes go into a new file beside the
// target, are synced, and take the target's name by a rename only when every
// one of them is on disk: a write that fails part-way (a full disk) leaves
// nothing under the name, and a file that was there stays as it was. A link
// is followed, as an open would follow it. A pipe or a character device named
// as the target (a terminal, /dev/null) has no folder to write beside: the
// bytes go to it directly, every write checked.
#pragma once

#include <QByteArray>
#include <QString>

namespace platform {

struct WholeFileFailure {
    int osError = 0;  // the system's error number of the step that failed
    QString cause;    // that step in the keeper's words ("磁盘空间不足", …)
};

// Where a write to `path` lands: the target of a link (of a chain of links),
// followed as an open follows it, else `path` itself.
QString landingOf(const QString& path);

// True when `bytes` now lie under `path`; else false with `failure` set.
bool writeWholeFile(const QString& path, const QByteArray& bytes,
                    WholeFileFailure* failure = nullptr);

}  // namespace platform
