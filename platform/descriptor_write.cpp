/*
 * HeldSignals blocks chosen signals in this thread while it lives and swallows those raised
 * meanwhile before restoring the mask; writeAll loops until every byte is written.
 */
#include "platform/descriptor_write.h"

#include <pthread.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace platform {

HeldSignals::HeldSignals(std::initializer_list<int> which) {
    sigemptyset(&held_);
    for (const int sig : which) sigaddset(&held_, sig);
    pthread_sigmask(SIG_BLOCK, &held_, &before_);
    sigemptyset(&pendingBefore_);
    sigpending(&pendingBefore_);
}

HeldSignals::~HeldSignals() {
    sigset_t pending;
    sigemptyset(&pending);
    sigpending(&pending);
    // A held signal pending now but not at construction was raised in scope; sigtimedwait with
    // zero timeout takes it off without its action, before the mask is restored, since unblocked
    // SIGPIPE would end the program.
    for (int sig = 1; sig < NSIG; ++sig) {
        if (sigismember(&held_, sig) != 1 || sigismember(&pending, sig) != 1 ||
            sigismember(&pendingBefore_, sig) == 1)
            continue;
        sigset_t one;
        sigemptyset(&one);
        sigaddset(&one, sig);
        const timespec none{};
        while (sigtimedwait(&one, nullptr, &none) < 0 && errno == EINTR) {
        }
    }
    pthread_sigmask(SIG_SETMASK, &before_, nullptr);
}

int writeAll(int fd, const QByteArray& bytes) {
    const char* at = bytes.constData();
    qint64 left = bytes.size();
    while (left > 0) {
        // Each write asks for at most 1 MiB; a write of zero bytes returns EIO so the loop cannot
        // spin.
        const ssize_t n = ::write(fd, at, size_t(std::min<qint64>(left, qint64(1) << 20)));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno;
        if (n == 0) return EIO;
        at += n;
        left -= n;
    }
    return 0;
}

}  // namespace platform
