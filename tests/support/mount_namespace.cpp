/*
 * Thin wrappers over unshare, mount and umount2 that report success as a bool, and a fork helper.
 * ScopedTmpfs takes its own namespace before mounting, so the tmpfs stays out of other processes'
 * view.
 */
#include "tests/support/mount_namespace.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

namespace testsupport {

// Making "/" recursively private stops later mounts propagating to the namespace left behind.
bool ownMountNamespace() {
    return ::unshare(CLONE_NEWNS) == 0 &&
           ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

bool mountTmpfs(const QByteArray& folder, const QByteArray& options) {
    return ::mount("tmpfs", folder.constData(), "tmpfs", 0, options.constData()) == 0;
}

// A bind mount takes no read-only flag on its first mount, hence the remount.
bool mountReadOnly(const QByteArray& folder) {
    return ::mount(folder.constData(), folder.constData(), nullptr, MS_BIND, nullptr) == 0 &&
           ::mount(nullptr, folder.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY,
                   nullptr) == 0;
}

bool mountFileOver(const QByteArray& file, const QByteArray& over) {
    return ::mount(file.constData(), over.constData(), nullptr, MS_BIND, nullptr) == 0;
}

bool unmount(const QByteArray& folder) {
    return ::umount2(folder.constData(), MNT_DETACH) == 0;
}

// O_EXCL fails on an existing file; writing stops at the first failed or empty write, and only a
// further failing with ENOSPC counts as full.
bool fillUp(const QByteArray& file) {
    const int fd = ::open(file.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    static const char block[4096] = {};
    while (::write(fd, block, sizeof block) > 0) {
    }
    // Not a byte more.
    const bool full = ::write(fd, block, 1) < 0 && errno == ENOSPC;
    ::close(fd);
    return full;
}

ScopedTmpfs::ScopedTmpfs(const QByteArray& folder, const QByteArray& options) : folder_(folder) {
    mounted_ = ownMountNamespace() && mountTmpfs(folder, options);
}

ScopedTmpfs::~ScopedTmpfs() {
    if (mounted_) unmount(folder_);
}

int exitStatusOfChild(const std::function<int()>& body) {
    const pid_t pid = ::fork();
    if (pid < 0) return -1;
    if (pid == 0) _exit(body());
    int status = 0;
    // A kill by signal, or a failed wait, gives -1.
    if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

}  // namespace testsupport
