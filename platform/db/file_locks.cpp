#include "platform/db/file_locks.h"

#include <fcntl.h>
#include <unistd.h>

#include <QFile>
#include <QThread>
#include <cerrno>
#include <cstring>

#include "platform/clock.h"
#include "platform/db/file_holders.h"

namespace db {

namespace {

// Where SQLite's unix locking puts its locks.
constexpr off_t kPendingByte = 0x40000000;
constexpr off_t kReservedByte = kPendingByte + 1;
constexpr off_t kSharedFirst = kPendingByte + 2;
constexpr off_t kSharedSize = 510;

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

// Closes a descriptor of ours unless a connection of this process has the
// file too: closing would drop the connection's locks, and another program
// could then write into a file the connection believes it holds. The
// descriptor then stays open until the process ends.
void letGo(int fd) {
    if (!processHasOtherDescriptor(fd)) ::close(fd);
}

}  // namespace

HeldLock heldLock(int fd) {
    if (wouldConflict(fd, F_RDLCK, kPendingByte, 1) ||
        wouldConflict(fd, F_RDLCK, kSharedFirst, kSharedSize))
        return HeldLock::Exclusive;
    if (wouldConflict(fd, F_WRLCK, kReservedByte, 1)) return HeldLock::Reserved;
    if (wouldConflict(fd, F_WRLCK, kSharedFirst, kSharedSize)) return HeldLock::Shared;
    return HeldLock::None;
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
