// How a sample station writes its files and folders: each file new and whole
// under a name nothing bears yet, each folder nobody else's to write, and a
// failure told in one Chinese line naming the file or folder and the cause.
#pragma once

#include <sys/types.h>

#include <QByteArray>
#include <QString>

namespace demo {

// Readable by all: the pictures, the layout and address files.
inline constexpr mode_t kSharedFileMode = 0644;
// The keeper's alone: the settings file, which holds the database key.
inline constexpr mode_t kOwnerOnlyFileMode = 0600;

// Writes `bytes` to `path`, a name nothing bears yet, with `mode` (as the
// umask leaves it). False, with "无法写入 PATH：CAUSE" in *why, on failure;
// nothing is left under the name then.
bool writeNewFile(const QString& path, const QByteArray& bytes, mode_t mode, QString* why);
// The same; a failure throws std::runtime_error with that message.
void writeNewFile(const QString& path, const QByteArray& bytes, mode_t mode = kSharedFileMode);

// Makes `folder` and the folders above it, nobody else's to write whatever
// the umask; throws std::runtime_error "无法创建文件夹 PATH：CAUSE".
void makeSampleFolder(const QString& folder);

}  // namespace demo
