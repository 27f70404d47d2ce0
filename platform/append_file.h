// Appending to a file of the station's own that only ever grows (the
// control's protocol trace). It cannot be written whole each time: the
// bytes are added to the file itself. So only the file the name itself bears
// is written: a link at the name is never followed, and nothing but a
// regular file with no other name is written into (one with a second name
// is another file's as well, the station's database hard-linked there). The
// file is never created: whether it is there is the caller's to say.
#pragma once

#include <QByteArray>
#include <QString>

#include "platform/whole_file.h"

namespace platform {

// True when every byte of `bytes` was added at the end of the file `path`
// names; else false with `failure` set: refused (a link, a folder, a pipe,
// a device, a file with another name) or the system's error (ENOENT when
// nothing bears the name).
bool appendToOwnFile(const QString& path, const QByteArray& bytes,
                     WholeFileFailure* failure = nullptr);

}  // namespace platform
