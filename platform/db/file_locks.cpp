#include "platform/db/file_locks.h"

#include <fcntl.h>
#include <unistd.h>

#include <QFile>
#include <QThread>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <vector>

#include "platform/clock.h"
#include "platform/db/file_holders.h"

namespace db {

namespace {

// Where SQLite's unix locking puts its locks.
constexpr off_t kPendingByte = 0x40000000;
constexpr off_t kReservedByte = kPendingByte + 1;
constexpr off_t kSharedFirst = kPendingByte + 2;
constexpr off_t kSharedSize = 510;

// The write-ahead index's byte every write-ahead connection keeps a reader's
// lock on while it has the file open (the "dead man switch"): past the
// index's eight lock bytes, which begin at 120.
constexpr off_t kShmDeadManSwitch = 128;

struct flock range(short type, off_t start, off_t length) {
    struct flock fl {};
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    fl.l_start = start;
    fl.l_len = length;
    fl.l_pid = 0;  // open-file-description locks want 0 here
    return fl;
}

// True when a lock of `type` on the range would meet another holder's lock.
bool wouldConflict(int fd, short type, off_t start, off_t length) {
    struct flock fl = range(type, start, length);
    return ::fcntl(fd, F_OFD_GETLK, &fl) == 0 && fl.l_type != F_UNLCK;
}

bool lock(int fd, short type, off_t start, off_t length) {
    struct flock fl = range(type, start, length);
    return ::fcntl(fd, F_OFD_SETLK, &fl) == 0;
}

// Descriptors of holds let go while a connection of this process had the
// file: closing one then would drop the connection's locks, and another
// program could write into a file the connection believes it holds. Each is
// closed once the process has no other descriptor on its file.
struct KeptDescriptors {
    std::mutex m;
    std::vector<int> fds;
};

KeptDescriptors& kept() {
    // Never destroyed: a connection closed by another static's destructor at
    // exit still finds it.
    static KeptDescriptors* const k = new KeptDescriptors;
    return *k;
}

// Whether every descriptor of the process on `fd`'s file is one kept here.
bool onlyKeptOnes(const std::vector<int>& keptFds, int fd) {
    const QList<int> own = descriptorsOfThisProcessOn(fd);
    return std::all_of(own.begin(), own.end(), [&](int d) {
        return std::find(keptFds.begin(), keptFds.end(), d) != keptFds.end();
    });
}

void letGo(int fd) {
    KeptDescriptors& k = kept();
    std::lock_guard lock(k.m);
    k.fds.push_back(fd);
    if (onlyKeptOnes(k.fds, fd)) {
        k.fds.pop_back();
        ::close(fd);
    }
}

}  // namespace

void closeKeptDescriptors() {
    KeptDescriptors& k = kept();
    std::lock_guard lock(k.m);
    // All kept on one file go together: none of them holds a lock SQLite needs.
    std::vector<int> freed;
    for (const int fd : k.fds)
        if (onlyKeptOnes(k.fds, fd)) freed.push_back(fd);
    for (const int fd : freed) {
        k.fds.erase(std::find(k.fds.begin(), k.fds.end(), fd));
        ::close(fd);
    }
}

HeldLock heldLock(int fd) {
    if (wouldConflict(fd, F_RDLCK, kPendingByte, 1) ||
        wouldConflict(fd, F_RDLCK, kSharedFirst, kSharedSize))
        return HeldLock::Exclusive;
    if (wouldConflict(fd, F_WRLCK, kReservedByte, 1)) return HeldLock::Reserved;
    if (wouldConflict(fd, F_WRLCK, kSharedFirst, kSharedSize)) return HeldLock::Shared;
    return HeldLock::None;
}

bool openInWriteAheadMode(const QString& name) {
    const int fd = ::open(QFile::encodeName(name + QStringLiteral("-shm")).constData(),
                          O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    const bool held = wouldConflict(fd, F_WRLCK, kShmDeadManSwitch, 1);
    // A connection of this process may have the index open: closing this
    // descriptor then would drop its locks.
    letGo(fd);
    return held;
}

bool exclusiveHeldByThisProcess(int fd) {
    // A write lock on the readers' range is EXCLUSIVE; SQLite's are POSIX
    // locks, which name their process (an open-file-description lock names none).
    struct flock fl = range(F_RDLCK, kSharedFirst, kSharedSize);
    return ::fcntl(fd, F_OFD_GETLK, &fl) == 0 && fl.l_type == F_WRLCK && fl.l_pid == ::getpid();
}

std::unique_ptr<SharedHold> SharedHold::take(const QString& path, qint64 waitMs, QString* error,
                                             bool* noAccess) {
    if (error) error->clear();
    if (noAccess) *noAccess = false;
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (noAccess) *noAccess = errno == EACCES || errno == EPERM;
        if (error) *error = QString::fromLocal8Bit(std::strerror(errno));
        return nullptr;
    }
    const qint64 deadline = platform::monotonicMs() + waitMs;
    for (;;) {
        // As SQLite takes its shared lock: the PENDING byte first, so that a
        // writer waiting for the readers to go is not starved by new ones.
        if (lock(fd, F_RDLCK, kPendingByte, 1)) {
            const bool shared = lock(fd, F_RDLCK, kSharedFirst, kSharedSize);
            lock(fd, F_UNLCK, kPendingByte, 1);
            if (shared) return std::unique_ptr<SharedHold>(new SharedHold(fd, path));
        }
        if (platform::monotonicMs() >= deadline) break;
        QThread::msleep(10);
    }
    letGo(fd);
    return nullptr;
}

void SharedHold::unlock() {
    // Only this description's locks go; SQLite's own are not touched.
    if (locked_) lock(fd_, F_UNLCK, kPendingByte, 2 + kSharedSize);
    locked_ = false;
}

SharedHold::~SharedHold() {
    unlock();
    letGo(fd_);
}

}  // namespace db
