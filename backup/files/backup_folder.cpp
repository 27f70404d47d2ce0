#include "backup/files/backup_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>

#include <sys/statvfs.h>

#include "core/files/month_file_name.h"
#include "platform/db/database_files.h"
#include "platform/os_error_text.h"
#include "platform/station_folder.h"

namespace backup::files {

bool yayn(const QString& backupFolder) {
    return !backupFolder.isEmpty() && QFileInfo(backupFolder).isDir();
}

QString folderText(const QString& backupFolder) {
    return QDir::toNativeSeparators(backupFolder);
}

QStringList restoreMonths(const QString& backupFolder) {
    QStringList months;
    if (!yayn(backupFolder)) return months;
    const QStringList names = QDir(backupFolder).entryList(QDir::Files);
    for (const QString& name : names) {
        const QString month = core::files::monthOfFileName(name);
        if (!month.isEmpty() && !months.contains(month)) months << month;
    }
    months.sort();
    return months;
}

QString monthFilePath(const QString& backupFolder, const QString& monthText) {
    const QString name = core::files::monthFileName(monthText);
    if (name.isEmpty()) return {};
    return platform::findFileNoCase(backupFolder, name);
}

qint64 freeBytes(const QString& folder) {
    struct statvfs disk {};
    if (folder.isEmpty() || ::statvfs(QFile::encodeName(folder).constData(), &disk) != 0) return -1;
    return qint64(disk.f_bavail) * qint64(disk.f_frsize);
}

QString writeFailureCause(int osError, const QString& deviceError, const QString& folder,
                          qint64 needed) {
    const qint64 free = freeBytes(folder);
    const bool full = osError == ENOSPC || osError == EDQUOT || (free >= 0 && free < needed);
    if (full) return QStringLiteral("磁盘空间不足");
    if (osError != 0) return platform::osErrorText(osError);
    const bool uninformative =
        deviceError.isEmpty() || deviceError == QLatin1String("Unknown error");
    return uninformative ? QStringLiteral("无法写入该文件") : deviceError;
}

bool replaceFile(const QString& path, const QByteArray& bytes, QString* error) {
    QSaveFile out(path);
    errno = 0;
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit()) {
        const int osError = errno;
        if (error)
            *error = QStringLiteral("无法写入%1:%2")
                         .arg(QDir::toNativeSeparators(path),
                              writeFailureCause(osError, out.errorString(),
                                                QFileInfo(path).absolutePath(), bytes.size()));
        out.cancelWriting();
        return false;
    }
    return true;
}

bool copyFileOver(const QString& source, const QString& path, QString* error) {
    QFile in(source);
    errno = 0;
    if (!in.open(QIODevice::ReadOnly)) {
        const int osError = errno;
        if (error)
            *error = QStringLiteral("无法读取%1:%2")
                         .arg(QDir::toNativeSeparators(source), platform::osErrorText(osError));
        return false;
    }
    return replaceFile(path, in.readAll(), error);
}

bool copyDatabaseOver(const QString& source, const QString& path, QString* error) {
    if (!QFileInfo(source).isFile()) return copyFileOver(source, path, error);
    return db::removeCompanions(path, error) && copyFileOver(source, path, error);
}

}  // namespace backup::files
