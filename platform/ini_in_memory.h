// Ini text read by QSettings without a copy of it in any folder. QSettings
// reads only by a name, so the bytes go into an anonymous memory file of
// this process's (memfd_create) named through its descriptor
// (/proc/self/fd/N): nothing of it outlives the process, whatever ends it,
// and the temporary folder plays no part.
#pragma once

#include <QByteArray>
#include <QString>
#include <QVariantMap>

namespace platform {

// QSettings' values of `bytes` read as an ini file (keys as QSettings names
// them); *wellFormed false when it met a format error. False, with the
// cause in the keeper's words in *why, when no memory file could hold them
// or be reached by its name; *values is then empty.
bool readIniBytes(const QByteArray& bytes, QVariantMap* values, bool* wellFormed, QString* why);

}  // namespace platform
