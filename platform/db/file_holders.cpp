#include "platform/db/file_holders.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <optional>

namespace db {

namespace {

struct FileId {
    dev_t dev = 0;
    ino_t ino = 0;
};

std::optional<FileId> idOf(const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) return std::nullopt;
    return FileId{st.st_dev, st.st_ino};
}

// The descriptors (by number) of process `pid` that refer to `file`.
QStringList descriptorsOn(const QString& pid, const FileId& file) {
    const QString fdDir = QStringLiteral("/proc/%1/fd").arg(pid);
    // Processes of other users are not readable; they cannot hold our file
    // either without sharing our folder, and nothing better is available.
    const QStringList fds =
        QDir(fdDir).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
    QStringList found;
    for (const QString& fd : fds) {
        const std::optional<FileId> id = idOf(fdDir + QLatin1Char('/') + fd);
        if (id && id->dev == file.dev && id->ino == file.ino) found << fd;
    }
    return found;
}

}  // namespace

QList<qint64> otherProcessesHoldingFile(const QString& path) {
    QList<qint64> holders;
    const std::optional<FileId> target = idOf(path);
    if (!target) return holders;
    const QStringList pids =
        QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& pid : pids) {
        bool isPid = false;
        const qint64 id = pid.toLongLong(&isPid);
        if (isPid && id != ::getpid() && !descriptorsOn(pid, *target).isEmpty()) holders << id;
    }
    return holders;
}

QList<int> descriptorsOfThisProcessOn(int fd) {
    struct stat st {};
    QList<int> own;
    if (::fstat(fd, &st) != 0) return own;
    for (const QString& n :
         descriptorsOn(QString::number(::getpid()), FileId{st.st_dev, st.st_ino}))
        own << n.toInt();
    return own;
}

}  // namespace db
