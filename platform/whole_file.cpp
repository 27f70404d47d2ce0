#include "platform/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <algorithm>
#include <cerrno>

#include "platform/os_error_text.h"

namespace platform {

namespace {

bool fail(WholeFileFailure* failure, int osError, const QString& cause = QString()) {
    if (failure) *failure = {osError, cause.isEmpty() ? osErrorText(osError) : cause};
    return false;
}

// 0 when every byte went out, else the error number.
int writeAll(int fd, const QByteArray& bytes) {
    const char* at = bytes.constData();
    qint64 left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, at, size_t(std::min<qint64>(left, qint64(1) << 20)));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno;
        if (n == 0) return EIO;
        at += n;
        left -= n;
    }
    return 0;
}

// 0 when the descriptor closed cleanly (a late write error shows here on some
// file systems), else the error number.
int closeChecked(int fd) {
    return ::close(fd) != 0 && errno != EINTR ? errno : 0;
}

bool writeDirectly(const QByteArray& name, const QByteArray& bytes, WholeFileFailure* failure) {
    const int fd = ::open(name.constData(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return fail(failure, errno);
    int error = writeAll(fd, bytes);
    const int closing = closeChecked(fd);
    if (!error) error = closing;
    return error ? fail(failure, error) : true;
}

// A new file of this user's in `folder`, under a name nobody uses; -1 with
// errno set when the folder takes none.
int newFileBeside(const QString& folder, mode_t mode, QByteArray* name) {
    for (int tries = 0; tries < 100; ++tries) {
        *name = QFile::encodeName(
            QStringLiteral("%1/.orva-%2.part")
                .arg(folder)
                .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0')));
        const int fd = ::open(name->constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

}  // namespace

QString landingOf(const QString& path) {
    QFileInfo info(path);
    for (int depth = 0; depth < 40 && info.isSymLink(); ++depth) info.setFile(info.symLinkTarget());
    return info.filePath();
}

bool writeWholeFile(const QString& path, const QByteArray& bytes, WholeFileFailure* failure) {
    const QString target = landingOf(path);
    const QByteArray name = QFile::encodeName(target);
    struct stat old {};
    const bool exists = ::stat(name.constData(), &old) == 0;
    if (!exists && errno != ENOENT) return fail(failure, errno);
    if (exists && S_ISDIR(old.st_mode)) return fail(failure, EISDIR);
    if (exists && (S_ISFIFO(old.st_mode) || S_ISCHR(old.st_mode)))
        return writeDirectly(name, bytes, failure);
    if (exists && !S_ISREG(old.st_mode))  // a disk's device, a socket
        return fail(failure, 0, QStringLiteral("这不是普通文件"));
    // A file this user may not write stays so, although the folder would
    // let a new one take its name.
    if (exists && ::access(name.constData(), W_OK) != 0) return fail(failure, errno);

    const QString folder = QFileInfo(target).absolutePath();
    QByteArray temp;
    // Until it bears the old file's permissions, nobody else reads it.
    const int fd = newFileBeside(folder, exists ? 0600 : 0666, &temp);
    if (fd < 0) {
        const int error = errno;
        if (error == EACCES || error == EPERM || error == EROFS)
            return fail(failure, error,
                        QStringLiteral("不能在文件夹 %1 中建立文件（%2）")
                            .arg(QDir::toNativeSeparators(folder), osErrorText(error)));
        return fail(failure, error);
    }
    int error = writeAll(fd, bytes);
    if (!error && exists) {
        // The file keeps its permissions, and its owner where this user may
        // give it one (root); else the new file is this user's.
        const bool sameOwner = ::fchown(fd, old.st_uid, old.st_gid) == 0;
        Q_UNUSED(sameOwner);
        if (::fchmod(fd, old.st_mode & 07777) != 0) error = errno;
    }
    if (!error && ::fsync(fd) != 0 && errno != EINVAL) error = errno;
    const int closing = closeChecked(fd);
    if (!error) error = closing;
    if (!error && ::rename(temp.constData(), name.constData()) != 0) error = errno;
    if (error) {
        ::unlink(temp.constData());
        return fail(failure, error);
    }
    // The new name itself on disk too.
    const int dir =
        ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

}  // namespace platform
