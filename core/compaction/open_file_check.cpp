#include "core/compaction/open_file_check.h"

#include <sys/stat.h>
#include <QDir>
#include <QFile>

namespace core {

QList<qint64> processesHoldingFile(const QString& path) {
    QList<qint64> holders;
    struct stat target {};
    if (::stat(QFile::encodeName(path).constData(), &target) != 0) return holders;

    const QStringList pids =
        QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& pid : pids) {
        bool isPid = false;
        const qint64 id = pid.toLongLong(&isPid);
        if (!isPid) continue;
        const QString fdDir = QStringLiteral("/proc/%1/fd").arg(pid);
        // Processes of other users are not readable; they cannot hold our file
        // either without sharing our folder, and nothing better is available.
        const QStringList fds =
            QDir(fdDir).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
        for (const QString& fd : fds) {
            struct stat st {};
            const QByteArray link = QFile::encodeName(fdDir + QLatin1Char('/') + fd);
            if (::stat(link.constData(), &st) == 0 && st.st_dev == target.st_dev &&
                st.st_ino == target.st_ino) {
                holders << id;
                break;
            }
        }
    }
    return holders;
}

}  // namespace core
