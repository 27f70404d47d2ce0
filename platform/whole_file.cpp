#include "platform/whole_file.h"

#include <fcntl.h>
#include <limits.h>
#include <linux/magic.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <tuple>
#include <utility>

#include "platform/descriptor_write.h"
#include "platform/os_error_text.h"
#include "platform/taken_mode.h"

namespace platform {

namespace {

bool fail(WholeFileFailure* failure, int osError, const QString& cause = QString()) {
    if (failure) *failure = {osError, cause.isEmpty() ? osErrorText(osError) : cause};
    return false;
}

// 0 when the descriptor closed cleanly (a late write error shows here on some
// file systems), else the error number.
int closeChecked(int fd) {
    return ::close(fd) != 0 && errno != EINTR ? errno : 0;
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

namespace {

// The folder part and the last part of a name as written ("" for a name
// ending in "/"); the folder part "." when there is none.
std::pair<QByteArray, QByteArray> splitName(const QByteArray& name) {
    const int slash = name.lastIndexOf('/');
    if (slash < 0) return {".", name};
    return {slash == 0 ? QByteArray("/") : name.left(slash), name.mid(slash + 1)};
}

// A folder opened to hold, not to read; -1 with errno set.
int openFolder(int at, const QByteArray& folder) {
    return ::openat(at, folder.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
}

// A new file of this user's in the open folder, under a name nobody uses; -1
// with errno set when the folder takes none.
int newFileIn(int folder, mode_t mode, QByteArray* name) {
    for (int tries = 0; tries < 100; ++tries) {
        *name =
            QByteArray(".orva-") +
            QByteArray::number(QRandomGenerator::global()->generate(), 16).rightJustified(8, '0') +
            ".part";
        const int fd =
            ::openat(folder, name->constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Whether nobody but this user (or root) could have put `entry` (a link, a
// pipe, a device) into the open folder: the entry is this user's or root's,
// and so is the folder, which nobody else may write. A folder everyone may
// write, sticky or not, is one where others put entries of their own.
bool putByThisUser(int folder, const struct stat& entry) {
    const uid_t me = ::geteuid();
    const auto ours = [me](uid_t owner) { return owner == me || owner == 0; };
    struct stat held {};
    return ours(entry.st_uid) && ::fstat(folder, &held) == 0 && ours(held.st_uid) &&
           (held.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

// Whether the open folder is the system's process folder, whose links stand
// for what a descriptor holds (a pipe, a terminal), not for a name.
bool onProc(int folder) {
    struct statfs fs {};
    return ::fstatfs(folder, &fs) == 0 && fs.f_type == PROC_SUPER_MAGIC;
}

// The pipe or device found, opened for writing through the descriptor that
// holds it: whatever its name stands for by now, this is what was checked.
bool writeDirectly(const BoundTarget& target, const QByteArray& bytes, WholeFileFailure* failure) {
    const QByteArray held = "/proc/self/fd/" + QByteArray::number(target.device());
    const int fd = ::open(held.constData(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return fail(failure, errno);
    struct stat opened {};
    if (::fstat(fd, &opened) != 0 || !sameFile(opened, target.found())) {
        ::close(fd);
        return fail(failure, 0);
    }
    // A reader that has gone is a failure told like any other.
    const HeldSignals signal{SIGPIPE};
    int error = writeAll(fd, bytes);
    const int closing = closeChecked(fd);
    if (!error) error = closing;
    return error ? fail(failure, error) : true;
}

// A descriptor closed when it goes.
class Held {
public:
    explicit Held(int fd = -1) : fd_(fd) {}
    ~Held() { reset(); }
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;
    int get() const { return fd_; }
    // Leaves errno as it was: the error of the call that gave `fd` is told.
    void reset(int fd = -1) {
        const int error = errno;
        if (fd_ >= 0) ::close(fd_);
        fd_ = fd;
        errno = error;
    }
    int release() { return std::exchange(fd_, -1); }

private:
    int fd_;
};

// Where a name the keeper gave lands: the open folder and the entry's name
// in it, with the entry itself (-1 when nothing is there), a link not
// followed.
struct Landing {
    Held folder;
    QByteArray name;
    Held entry;
    struct stat found {};
    // The entry is what a descriptor of this process holds (/dev/fd/N): the
    // one who started the program handed it in.
    bool handedIn = false;
};

// Walks `given` as the system walks it, each folder held as it is found. A
// link in the last part is followed from its own folder, each of a chain
// judged as it is read, only where nobody else could have put it; any other
// link is the entry. A descriptor's name stands for what the descriptor
// holds: a pipe or device is the entry then; a file must be the one the
// name its link reads leads to, else it has no name of its own (deleted,
// open elsewhere). False with `failure` set.
bool land(const QByteArray& given, Landing* at, WholeFileFailure* failure) {
    auto [folderPart, name] = splitName(given);
    at->folder.reset(openFolder(AT_FDCWD, folderPart));
    std::optional<struct stat> held;  // the file a descriptor's name stands for
    for (int depth = 0;; ++depth) {
        if (at->folder.get() < 0) return fail(failure, errno);
        if (name.isEmpty() || name == "." || name == "..") return fail(failure, EISDIR);
        at->name = name;
        at->entry.reset(
            ::openat(at->folder.get(), name.constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
        if (at->entry.get() < 0) {
            if (errno != ENOENT) return fail(failure, errno);
            break;  // nothing there: made here
        }
        if (::fstat(at->entry.get(), &at->found) != 0) return fail(failure, errno);
        if (!S_ISLNK(at->found.st_mode) || !putByThisUser(at->folder.get(), at->found)) break;
        if (depth == 40) return fail(failure, ELOOP);
        if (onProc(at->folder.get())) {
            Held opened(::openat(at->folder.get(), name.constData(), O_PATH | O_CLOEXEC));
            struct stat named {};
            if (opened.get() < 0 || ::fstat(opened.get(), &named) != 0) return fail(failure, errno);
            if (!S_ISREG(named.st_mode)) {
                at->entry.reset(opened.release());
                at->found = named;
                at->handedIn = true;
                return true;
            }
            held = named;
        }
        QByteArray target(PATH_MAX, '\0');
        const ssize_t n = ::readlinkat(at->entry.get(), "", target.data(), size_t(target.size()));
        if (n < 0) return fail(failure, errno);
        target.truncate(int(n));
        std::tie(folderPart, name) = splitName(target);
        at->folder.reset(
            openFolder(target.startsWith('/') ? AT_FDCWD : at->folder.get(), folderPart));
    }
    if (held && (at->entry.get() < 0 || !sameFile(at->found, *held))) return fail(failure, 0);
    return true;
}

}  // namespace

BoundTarget::BoundTarget(const QString& path, WholeFileFailure* failure) : path_(path) {
    Landing at;
    if (!land(QFile::encodeName(path), &at, failure)) return;
    const bool there = at.entry.get() >= 0;
    const mode_t kind = at.found.st_mode;
    if (there && (S_ISFIFO(kind) || S_ISCHR(kind))) {
        // Opening a pipe waits for its reader, and whoever holds that end
        // reads every byte: one someone else could have put at the name is
        // never opened.
        if (!at.handedIn && !putByThisUser(at.folder.get(), at.found)) {
            fail(failure, 0, QStringLiteral("这是一个管道或设备，可能是其他用户放的"));
            return;
        }
        device_ = at.entry.release();
        existed_ = true;
        found_ = at.found;
        return;
    }
    if (there && S_ISDIR(kind)) {
        fail(failure, EISDIR);
        return;
    }
    // A file is replaced where it lies, and so is a link someone else could
    // have put there, as an entry. A disk's device or a socket takes no file.
    if (there && !S_ISREG(kind) && !S_ISLNK(kind)) {
        fail(failure, 0, QStringLiteral("这不是普通文件"));
        return;
    }
    folder_ = at.folder.release();
    name_ = at.name;
    existed_ = there;
    if (there) found_ = at.found;
}

BoundTarget::BoundTarget(const QString& path, OwnName own, WholeFileFailure* failure)
    : path_(path), own_(int(own)) {
    const auto [folderPart, name] = splitName(QFile::encodeName(path));
    if (name.isEmpty() || name == "." || name == "..") {
        fail(failure, EISDIR);
        return;
    }
    const int folder = openFolder(AT_FDCWD, folderPart);
    if (folder < 0) {
        fail(failure, errno);
        return;
    }
    struct stat entry {};
    const bool there = ::fstatat(folder, name.constData(), &entry, AT_SYMLINK_NOFOLLOW) == 0;
    if (there && (S_ISDIR(entry.st_mode) || own == OwnName::New)) {
        ::close(folder);
        fail(failure, S_ISDIR(entry.st_mode) ? EISDIR : EEXIST);
        return;
    }
    folder_ = folder;
    name_ = name;
    existed_ = there;
    if (there) found_ = entry;
}

bool renameInto(const BoundTarget& target, int from, const QByteArray& name) {
    const int folder = target.folder();
    const char* to = target.name().constData();
    if (!target.ownName() || target.own() != OwnName::New)
        return ::renameat(from, name.constData(), folder, to) == 0;
    if (::renameat2(from, name.constData(), folder, to, RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
    // A file system without the exclusive rename: a second name made where
    // none is, then the first one taken away.
    if (::linkat(from, name.constData(), folder, to, 0) != 0) return false;
    ::unlinkat(from, name.constData(), 0);
    return true;
}

BoundTarget::~BoundTarget() {
    if (folder_ >= 0) ::close(folder_);
    if (device_ >= 0) ::close(device_);
}

QString BoundTarget::folderPath() const {
    if (folder_ < 0) return {};
    QByteArray real(PATH_MAX, '\0');
    const ssize_t n = ::readlink(("/proc/self/fd/" + QByteArray::number(folder_)).constData(),
                                 real.data(), size_t(real.size()));
    if (n > 0) return QFile::decodeName(real.left(int(n)));
    return split(landingOf(path_)).first;
}

bool BoundTarget::look(struct stat* now) const {
    if (device_ >= 0) return ::fstat(device_, now) == 0;
    return folder_ >= 0 && ::fstatat(folder_, name_.constData(), now, AT_SYMLINK_NOFOLLOW) == 0;
}

bool writeWholeFile(const BoundTarget& target, const QByteArray& bytes, WholeFileFailure* failure,
                    const EntryGuard& guard, mode_t fresh) {
    if (!target.valid()) return fail(failure, EBADF);
    // Judged and written where the name was taken.
    const auto refused = [&](const struct stat* now) {
        const QString refusal = guard.check ? guard.check(target, now) : QString();
        if (!refusal.isEmpty() && failure) *failure = {0, refusal, true};
        return !refusal.isEmpty();
    };
    if (target.direct()) {
        if (guard.meanwhile) guard.meanwhile();
        if (refused(&target.found())) return false;
        return writeDirectly(target, bytes, failure);
    }
    const int folder = target.folder();
    const QByteArray& name = target.name();
    const struct stat& old = target.found();
    // A file found there hands on its permissions; a link the station's own
    // name replaces hands on nothing.
    const bool exists = target.existed() && S_ISREG(old.st_mode);
    // A file this user may not write stays so, although the folder would
    // let a new one take its name.
    if (exists && ::faccessat(folder, name.constData(), W_OK, 0) != 0) return fail(failure, errno);

    QByteArray temp;
    // Until it bears the old file's permissions, nobody else reads it.
    const int fd = newFileIn(folder, exists ? 0600 : fresh, &temp);
    if (fd < 0) {
        const int error = errno;
        if (error == EACCES || error == EPERM || error == EROFS)
            return fail(
                failure, error,
                QStringLiteral("不能在文件夹 %1 中建立文件（%2）")
                    .arg(QDir::toNativeSeparators(target.folderPath()), osErrorText(error)));
        return fail(failure, error);
    }
    int error = writeAll(fd, bytes);
    if (!error && exists) {
        // The file keeps its permissions, and its owner where this user may
        // give it one (root); else the new file is this user's.
        error = takeModeOf(fd, old);
    }
    if (!error && ::fsync(fd) != 0 && errno != EINVAL) error = errno;
    const int closing = closeChecked(fd);
    if (!error) error = closing;
    if (!error && guard.meanwhile) guard.meanwhile();
    // What lies under the name just now: a file renamed or linked there
    // meanwhile is judged by what it is; a new name of the station's is
    // simply taken then, whatever took it.
    struct stat now {};
    const bool there = !error && target.look(&now);
    if (there && target.ownName() && target.own() == OwnName::New) error = EEXIST;
    if (!error && refused(there ? &now : nullptr)) {
        ::unlinkat(folder, temp.constData(), 0);
        return false;
    }
    if (!error && !renameInto(target, folder, temp)) error = errno;
    if (error) {
        ::unlinkat(folder, temp.constData(), 0);
        return fail(failure, error);
    }
    // The new name itself on disk too.
    const int dir = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

}  // namespace platform
