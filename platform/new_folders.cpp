#include "platform/new_folders.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>

#include "platform/os_error_text.h"

namespace platform {

namespace {

bool isFolder(const QString& path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Why mkdir refused `folder`, whose parent is a folder.
QString whyNotMade(int error, const QString& folder) {
    // A file system that holds no new entries (/proc, /sys) says the name
    // is not there.
    if (error == ENOENT) return QStringLiteral("这个位置不能新建文件夹");
    if (error == EEXIST && !isFolder(folder)) return QStringLiteral("那里已经有同名的文件");
    return osErrorText(error);
}

}  // namespace

NewFolders makeFolders(const QString& folder, mode_t mode) {
    NewFolders r;
    // The missing folders, innermost first.
    QStringList missing;
    for (QString f = QDir::cleanPath(QDir(folder).absolutePath()); !isFolder(f);
         f = QFileInfo(f).path()) {
        missing.prepend(f);
        if (f == QFileInfo(f).path()) break;  // the root
    }
    for (const QString& f : missing) {
        // mkdir takes the umask's bits out of `mode`, never adds any.
        if (::mkdir(QFile::encodeName(f).constData(), mode) == 0) {
            r.made << f;
            continue;
        }
        const int error = errno;
        if (error == EEXIST && isFolder(f)) continue;  // made meanwhile
        r.failed = f;
        r.cause = whyNotMade(error, f);
        removeFolders(r.made);
        r.made.clear();
        break;
    }
    return r;
}

void removeFolders(const QStringList& made) {
    for (auto it = made.crbegin(); it != made.crend(); ++it)
        ::rmdir(QFile::encodeName(*it).constData());
}

}  // namespace platform
