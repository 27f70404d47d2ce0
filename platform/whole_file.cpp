#include "platform/whole_file.h"

#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <utility>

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

// A write into a pipe whose reader has gone raises SIGPIPE, which ends the
// program. While this lives the signal is held back in this thread, so the
// write fails with EPIPE instead; one it raised is taken back before the
// thread's mask is as it was.
class HeldPipeSignal {
public:
    HeldPipeSignal() {
        sigemptyset(&pipe_);
        sigaddset(&pipe_, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &pipe_, &before_);
        sigset_t pending;
        wasPending_ = sigpending(&pending) == 0 && sigismember(&pending, SIGPIPE);
    }
    ~HeldPipeSignal() {
        sigset_t pending;
        if (!wasPending_ && sigpending(&pending) == 0 && sigismember(&pending, SIGPIPE)) {
            const timespec none{};
            while (sigtimedwait(&pipe_, nullptr, &none) < 0 && errno == EINTR) {
            }
        }
        pthread_sigmask(SIG_SETMASK, &before_, nullptr);
    }
    HeldPipeSignal(const HeldPipeSignal&) = delete;
    HeldPipeSignal& operator=(const HeldPipeSignal&) = delete;

private:
    sigset_t pipe_;
    sigset_t before_;
    bool wasPending_ = false;
};

bool writeDirectly(const QByteArray& name, const QByteArray& bytes, WholeFileFailure* failure) {
    const int fd = ::open(name.constData(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return fail(failure, errno);
    const HeldPipeSignal held;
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

QString joined(const QString& folder, const QString& name) {
    return folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
}

// The folder part and the last part of an absolute path.
std::pair<QString, QString> split(const QString& absolute) {
    const int slash = absolute.lastIndexOf(QLatin1Char('/'));
    return {slash <= 0 ? QStringLiteral("/") : absolute.left(slash), absolute.mid(slash + 1)};
}

// The system's own resolution of an existing path; "" when it has none.
QString realPath(const QString& path) {
    char* real = ::realpath(QFile::encodeName(path).constData(), nullptr);
    if (!real) return {};
    const QString out = QFile::decodeName(real);
    std::free(real);
    return out;
}

}  // namespace

QString resolvedPath(const QString& path) {
    const QString absolute =
        path.startsWith(QLatin1Char('/')) ? path : joined(QDir::currentPath(), path);
    const auto [folder, name] = split(absolute);
    // "x/", "x/." and "x/.." name a folder: all of it is resolved.
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")) {
        const QString real = realPath(absolute);
        return real.isEmpty() ? absolute : real;
    }
    const QString real = realPath(folder);
    return real.isEmpty() ? absolute : joined(real, name);
}

QString landingOf(const QString& path) {
    QString at = resolvedPath(path);
    for (int depth = 0; depth < 40; ++depth) {
        QByteArray target(PATH_MAX, '\0');
        const ssize_t n =
            ::readlink(QFile::encodeName(at).constData(), target.data(), size_t(target.size()));
        if (n < 0) break;  // no link: it lands here
        target.truncate(int(n));
        QString next = QFile::decodeName(target);
        if (!next.startsWith(QLatin1Char('/'))) next = joined(split(at).first, next);
        at = resolvedPath(next);
    }
    return at;
}

bool writeWholeFile(const QString& path, const QByteArray& bytes, WholeFileFailure* failure) {
    // The name looked at as an open takes it: the system follows every link,
    // a descriptor's under /proc too (/dev/stdout of a pipe, which names no
    // file).
    const QByteArray given = QFile::encodeName(path);
    struct stat old {};
    const bool exists = ::stat(given.constData(), &old) == 0;
    if (!exists && errno != ENOENT) return fail(failure, errno);
    if (exists && S_ISDIR(old.st_mode)) return fail(failure, EISDIR);
    if (exists && (S_ISFIFO(old.st_mode) || S_ISCHR(old.st_mode)))
        return writeDirectly(given, bytes, failure);
    if (exists && !S_ISREG(old.st_mode))  // a disk's device, a socket
        return fail(failure, 0, QStringLiteral("这不是普通文件"));
    // A file is replaced where it lies, by a new one made in its own folder.
    const QString target = landingOf(path);
    const QByteArray name = QFile::encodeName(target);
    struct stat landed {};
    if (exists && (::stat(name.constData(), &landed) != 0 || landed.st_dev != old.st_dev ||
                   landed.st_ino != old.st_ino))
        return fail(failure, 0);  // a file with no name of its own (deleted, open elsewhere)
    // A file this user may not write stays so, although the folder would
    // let a new one take its name.
    if (exists && ::access(name.constData(), W_OK) != 0) return fail(failure, errno);

    const QString folder = split(target).first;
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
