/*
 * Finds, opens and writes the files of the backup folder. A file handed in is opened once through
 * a raw descriptor, whose type is checked before QFile takes it over. Every write goes through
 * core::files::writeOwnFile; a failed one is worded by notWritten and writeFailureCause, which
 * asks the target folder's disk for its free space. The copy functions read the whole source into
 * memory first, so nothing is written when the source cannot be read.
 */
#include "backup/files/backup_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <functional>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include "core/files/month_file_name.h"
#include "core/files/own_file.h"
#include "core/files/station_files.h"
#include "platform/db/database_files.h"
#include "platform/os_error_text.h"
#include "platform/station_folder.h"
#include "platform/whole_file.h"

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
    // Regular files only (a link to one too): a pipe, a device or a link to
    // one at a month file's name holds no month to restore.
    const QFileInfoList entries = QDir(backupFolder).entryInfoList(QDir::Files);
    for (const QFileInfo& entry : entries) {
        if (!entry.isFile()) continue;
        const QString month = core::files::monthOfFileName(entry.fileName());
        // Names that differ only in letter case give the same month, which is listed once; a name
        // holding no month gives an empty text and is skipped.
        if (!month.isEmpty() && !months.contains(month)) months << month;
    }
    // The fixed-width "yyyy年mm月" texts sort as text in calendar order, e.g. 2023年12月 before
    // 2024年01月.
    months.sort();
    return months;
}

QString monthFilePath(const QString& backupFolder, const QString& monthText) {
    const QString name = core::files::monthFileName(monthText);
    if (name.isEmpty()) return {};
    return platform::findFileNoCase(backupFolder, name);
}

Opened openHandedIn(const QString& path, QFile& file, int* osError) {
    // Without O_NONBLOCK the open of a pipe would wait for a writer that may
    // never come; a regular file reads the same either way.
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    // Only a name that does not exist counts as Missing, and it leaves `osError` alone; any other
    // open failure, such as refused permission, is Failed with its errno.
    if (fd < 0) {
        if (errno == ENOENT) return Opened::Missing;
        if (osError) *osError = errno;
        return Opened::Failed;
    }
    // fstat asks the descriptor, not the name, so the type judged is that of the file actually
    // opened, even if the name is replaced meanwhile.
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        if (osError) *osError = errno;
        ::close(fd);
        return Opened::Failed;
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        return Opened::NotAFile;
    }
    // With AutoCloseHandle the descriptor passes to `file`, which closes it; only when that
    // hand-over fails is it closed here, and EIO is reported because no errno is known.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        if (osError) *osError = EIO;
        return Opened::Failed;
    }
    return Opened::Open;
}

qint64 freeBytes(const QString& folder) {
    struct statvfs disk {};
    if (folder.isEmpty() || ::statvfs(QFile::encodeName(folder).constData(), &disk) != 0) return -1;
    // f_bavail counts the blocks left to unprivileged users and f_frsize gives their size; both
    // are widened before multiplying, e.g. 250000 blocks of 4096 bytes give 1024000000.
    return qint64(disk.f_bavail) * qint64(disk.f_frsize);
}

QString writeFailureCause(int osError, const QString& deviceError, const QString& folder,
                          qint64 needed) {
    const qint64 free = freeBytes(folder);
    // A disk that cannot be asked (-1) never counts as full; with osError 0, 100 bytes free and
    // 200 needed, the full-disk text is chosen.
    const bool full = osError == ENOSPC || osError == EDQUOT || (free >= 0 && free < needed);
    if (full) return QStringLiteral("磁盘空间不足");
    if (osError != 0) return platform::osErrorText(osError);
    const bool uninformative =
        deviceError.isEmpty() || deviceError == QLatin1String("Unknown error");
    return uninformative ? QStringLiteral("无法写入该文件") : deviceError;
}

namespace {

QString notWritten(const QString& path, const platform::WholeFileFailure& failure, qint64 size) {
    // A refused name already carries its own wording and is returned unchanged; other failures are
    // wrapped with the path and a cause judged against the file's own folder.
    if (failure.refused) return failure.cause;
    return QStringLiteral("无法写入%1：%2")
        .arg(QDir::toNativeSeparators(path),
             writeFailureCause(failure.osError, failure.cause, QFileInfo(path).absolutePath(),
                               size));
}

// Writes `bytes` as the station's own file `path`; `ready` runs once the
// name is taken and found fit, before the write.
bool writeOwnFile(const QString& path, const QByteArray& bytes, const QString& what, QString* error,
                  const std::function<QString()>& ready = {}) {
    platform::WholeFileFailure failure;
    if (core::files::writeOwnFile(path, bytes, platform::OwnName::Replaced, what,
                                  core::files::stationPlaces(), &failure, ready))
        return true;
    if (error) *error = notWritten(path, failure, bytes.size());
    return false;
}

// The bytes of `source`; false with `error` set when it cannot be read.
bool readSource(const QString& source, QByteArray* bytes, QString* error) {
    QFile in(source);
    // errno is cleared first, so a failed open that sets none reports 0 rather than an earlier
    // call's error.
    errno = 0;
    if (!in.open(QIODevice::ReadOnly)) {
        const int osError = errno;
        if (error)
            *error = QStringLiteral("无法读取%1：%2")
                         .arg(QDir::toNativeSeparators(source), platform::osErrorText(osError));
        return false;
    }
    *bytes = in.readAll();
    return true;
}

}  // namespace

bool replaceFile(const QString& path, const QByteArray& bytes, const QString& what,
                 QString* error) {
    return writeOwnFile(path, bytes, what, error);
}

bool copyFileOver(const QString& source, const QString& path, const QString& what, QString* error) {
    QByteArray bytes;
    return readSource(source, &bytes, error) && writeOwnFile(path, bytes, what, error);
}

bool copyDatabaseOver(const QString& source, const QString& path, const QString& what,
                      QString* error) {
    QByteArray bytes;
    // The lambda returns an empty text when the companion files beside `path` were removed,
    // otherwise the cause removeCompanions gave.
    return readSource(source, &bytes, error) && writeOwnFile(path, bytes, what, error, [&] {
               QString cause;
               return db::removeCompanions(path, &cause) ? QString() : cause;
           });
}

}  // namespace backup::files
