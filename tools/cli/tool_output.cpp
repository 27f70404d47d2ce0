#include "tools/cli/tool_output.h"

#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>

#include "platform/os_error_text.h"
#include "tools/cli/tool_args.h"

namespace toolcli {

namespace {

// The signals a write raises instead of failing: SIGPIPE for a pipe whose
// reader has gone, SIGXFSZ past the file-size limit. While this lives they
// are held back in this thread, so the write fails with EPIPE or EFBIG; one
// the write raised is taken back before the thread's mask is as it was.
class HeldWriteSignals {
public:
    HeldWriteSignals() {
        sigemptyset(&held_);
        sigaddset(&held_, SIGPIPE);
        sigaddset(&held_, SIGXFSZ);
        pthread_sigmask(SIG_BLOCK, &held_, &before_);
        sigemptyset(&wasPending_);
        sigpending(&wasPending_);
    }
    ~HeldWriteSignals() {
        sigset_t pending;
        sigemptyset(&pending);
        sigpending(&pending);
        for (const int sig : {SIGPIPE, SIGXFSZ}) {
            if (!sigismember(&pending, sig) || sigismember(&wasPending_, sig)) continue;
            sigset_t one;
            sigemptyset(&one);
            sigaddset(&one, sig);
            const timespec none{};
            while (sigtimedwait(&one, nullptr, &none) < 0 && errno == EINTR) {
            }
        }
        pthread_sigmask(SIG_SETMASK, &before_, nullptr);
    }
    HeldWriteSignals(const HeldWriteSignals&) = delete;
    HeldWriteSignals& operator=(const HeldWriteSignals&) = delete;

private:
    sigset_t held_;
    sigset_t before_;
    sigset_t wasPending_;
};

// 0 when every byte went to `fd`, else the system's error number.
int writeAll(int fd, const QByteArray& bytes) {
    const char* at = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, at, size_t(left));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno;
        if (n == 0) return EIO;
        at += n;
        left -= n;
    }
    return 0;
}

}  // namespace

void Output::line(const QString& text) {
    if (error_) return;
    const HeldWriteSignals held;
    error_ = writeAll(STDOUT_FILENO, text.toUtf8() + '\n');
}

bool Output::whole() {
    // Anything printed through the C library besides (nothing should be).
    if (!error_) {
        const HeldWriteSignals held;
        errno = 0;
        if (std::fflush(stdout) != 0 || std::ferror(stdout)) error_ = errno ? errno : EIO;
    }
    if (!error_) return true;
    if (!told_)
        tell(tool_,
             QStringLiteral("结果没有全部写到标准输出：%1").arg(platform::osErrorText(error_)));
    told_ = true;
    return false;
}

int Output::status(int status) {
    const bool written = whole();
    return status != 0 || written ? status : kOutputFailed;
}

void failWritesPastTheSizeLimit() {
    std::signal(SIGXFSZ, SIG_IGN);
}

}  // namespace toolcli
