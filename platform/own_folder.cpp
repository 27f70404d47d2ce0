#include "platform/own_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QList>
#include <cerrno>
#include <cstdlib>

#include "platform/os_error_text.h"

namespace platform {

namespace {

bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

QByteArray heldName(int fd) {
    return "/proc/self/fd/" + QByteArray::number(fd);
}

class Walk {
public:
    // `looking`: the walk removes nothing, only finds what would stay.
    explicit Walk(const RemovalSeam& seam, bool looking = false) : seam_(seam), looking_(looking) {}
    bool looking() const { return looking_; }

    // False: `entry` stays (the first one kept is the one told).
    bool keep(Kept why, const QString& entry, int osError = 0) {
        if (result_.gone()) result_ = {why, entry, osError};
        return false;
    }
    void looked(const QString& entry) const {
        if (seam_) seam_(entry);
    }
    const FolderRemoval& result() const { return result_; }

private:
    const RemovalSeam& seam_;
    bool looking_;
    FolderRemoval result_;
};

// The names in the open folder `dir`, read through a descriptor of its own.
bool namesIn(int dir, QList<QByteArray>* names) {
    const int fd = ::openat(dir, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    DIR* d = ::fdopendir(fd);
    if (!d) {
        ::close(fd);
        return false;
    }
    errno = 0;
    while (const dirent* e = ::readdir(d)) {
        const QByteArray name(e->d_name);
        if (name != "." && name != "..") names->append(name);
    }
    const int error = errno;
    ::closedir(d);
    errno = error;
    return error == 0;
}

bool removeEntry(int dir, const QByteArray& name, const QString& shown, Walk& walk, bool top);

// Takes away what is in the open folder `dir`: true when it is empty now.
bool emptyFolder(int dir, const QString& shown, Walk& walk) {
    QList<QByteArray> names;
    if (!namesIn(dir, &names)) return walk.keep(Kept::Failed, shown, errno);
    bool empty = true;
    for (const QByteArray& name : names)
        if (!removeEntry(dir, name, shown + QLatin1Char('/') + QFile::decodeName(name), walk,
                         false))
            empty = false;
    return empty;
}

// The folder `name` in `dir`, looked at as `looked`: entered only by
// descriptor and only as that very folder (a link put in its place since
// the look is not followed), emptied, and taken away while its name still
// names it.
bool removeFolder(int dir, const QByteArray& name, const struct stat& looked, const QString& shown,
                  Walk& walk) {
    const int fd = ::openat(dir, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        if (error == ENOENT) return true;
        if (error == ELOOP) return walk.keep(Kept::Link, shown);
        if (error == ENOTDIR) return walk.keep(Kept::Changed, shown);
        return walk.keep(Kept::Failed, shown, error);
    }
    struct stat held {};
    if (::fstat(fd, &held) != 0 || !sameFile(held, looked)) {
        ::close(fd);
        return walk.keep(Kept::Changed, shown);
    }
    bool gone = emptyFolder(fd, shown, walk);
    if (gone && !walk.looking()) {
        struct stat now {};
        if (::fstatat(dir, name.constData(), &now, AT_SYMLINK_NOFOLLOW) != 0 ||
            !sameFile(now, held))
            gone = walk.keep(Kept::Changed, shown);
        else if (::unlinkat(dir, name.constData(), AT_REMOVEDIR) != 0)
            gone = walk.keep(Kept::Failed, shown, errno);
    }
    ::close(fd);
    return gone;
}

// One entry of `dir`; `top` for the folder asked to go itself, which must
// be a folder.
bool removeEntry(int dir, const QByteArray& name, const QString& shown, Walk& walk, bool top) {
    struct stat st {};
    if (::fstatat(dir, name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT || walk.keep(Kept::Failed, shown, errno);
    walk.looked(shown);
    if (S_ISLNK(st.st_mode)) return walk.keep(Kept::Link, shown);
    if (!S_ISDIR(st.st_mode) && (top || !S_ISREG(st.st_mode)))
        return walk.keep(top ? Kept::NotAFolder : Kept::Special, shown);
    if (st.st_uid != ::geteuid()) return walk.keep(Kept::OtherOwner, shown);
    if (S_ISDIR(st.st_mode)) return removeFolder(dir, name, st, shown, walk);
    if (walk.looking()) return true;
    // A file put in its place since the look goes as a name, never followed.
    if (::unlinkat(dir, name.constData(), 0) == 0 || errno == ENOENT) return true;
    return walk.keep(Kept::Failed, shown, errno);
}

}  // namespace

QString keptText(const FolderRemoval& removal) {
    switch (removal.kept) {
        case Kept::Nothing:
            break;
        case Kept::Link:
            return QStringLiteral("是链接");
        case Kept::NotAFolder:
            return QStringLiteral("不是文件夹");
        case Kept::Special:
            return QStringLiteral("不是普通文件或文件夹");
        case Kept::OtherOwner:
            return QStringLiteral("属于其他用户");
        case Kept::Changed:
            return QStringLiteral("在删除过程中被换成了别的东西");
        case Kept::Failed:
            return osErrorText(removal.osError);
    }
    return {};
}

FolderRemoval removeOwnFolderAt(int at, const QByteArray& name, const QString& shown,
                                const RemovalSeam& seam) {
    Walk walk(seam);
    removeEntry(at, name, shown, walk, true);
    return walk.result();
}

namespace {

// The folder at `path` walked as `walk` says: its folders above as the
// system walks them, its last part never followed.
FolderRemoval walkFolder(const QString& path, Walk& walk) {
    QByteArray given = QFile::encodeName(path);
    while (given.size() > 1 && given.endsWith('/')) given.chop(1);
    const int slash = given.lastIndexOf('/');
    const QByteArray folder = slash < 0 ? QByteArray(".") : slash == 0 ? "/" : given.left(slash);
    const int at = ::open(folder.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (at < 0) {
        const int error = errno;
        return error == ENOENT ? FolderRemoval{} : FolderRemoval{Kept::Failed, path, error};
    }
    removeEntry(at, given.mid(slash + 1), path, walk, true);
    ::close(at);
    return walk.result();
}

}  // namespace

FolderRemoval removeOwnFolder(const QString& path, const RemovalSeam& seam) {
    Walk walk(seam);
    return walkFolder(path, walk);
}

FolderRemoval keptByRemoval(const QString& path) {
    const RemovalSeam none;
    Walk walk(none, true);
    return walkFolder(path, walk);
}

PrivateFolder::PrivateFolder(int at, const QByteArray& prefix) {
    at_ = ::fcntl(at, F_DUPFD_CLOEXEC, 0);
    if (at_ < 0) {
        error_ = errno;
        return;
    }
    // Made through the held folder: mkdtemp makes it exclusively, mode 0700.
    QByteArray templ = heldName(at_) + '/' + prefix + "XXXXXX";
    if (!::mkdtemp(templ.data())) {
        error_ = errno;
        return;
    }
    name_ = templ.mid(templ.lastIndexOf('/') + 1);
    const int fd =
        ::openat(at_, name_.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    struct stat st {};
    // Only this user can have put a folder of this user's there.
    if (fd >= 0 && ::fstat(fd, &st) == 0 && st.st_uid == ::geteuid() && (st.st_mode & 077) == 0) {
        fd_ = fd;
        return;
    }
    error_ = fd < 0 ? errno : EEXIST;
    if (fd >= 0) ::close(fd);
    name_.clear();
}

PrivateFolder::~PrivateFolder() {
    if (fd_ >= 0) {
        // Emptied through its descriptor; its name goes only while it is this folder.
        const RemovalSeam none;
        Walk walk(none);
        struct stat held {
        }, now{};
        if (emptyFolder(fd_, QString(), walk) && ::fstat(fd_, &held) == 0 &&
            ::fstatat(at_, name_.constData(), &now, AT_SYMLINK_NOFOLLOW) == 0 &&
            sameFile(held, now))
            ::unlinkat(at_, name_.constData(), AT_REMOVEDIR);
        ::close(fd_);
    }
    if (at_ >= 0) ::close(at_);
}

QString PrivateFolder::held(const QString& entry) const {
    return QFile::decodeName(heldName(fd_)) + QLatin1Char('/') + entry;
}

ScratchFolder::ScratchFolder(const QString& pattern)
    : dir_(pattern.isEmpty() ? QTemporaryDir() : QTemporaryDir(pattern)) {
    dir_.setAutoRemove(false);
}

ScratchFolder::~ScratchFolder() {
    if (dir_.isValid()) removeOwnFolder(dir_.path());
}

}  // namespace platform
