// Writing bytes to a descriptor: all of them, and what a write raises instead
// of failing held back around it.
//
// Signals a write raises instead of failing, held back around it: SIGPIPE
// for a pipe whose reader has gone, SIGXFSZ past the file-size limit. While
// a HeldSignals lives they are blocked in this thread, so the write fails
// with EPIPE or EFBIG, told like any other failure, never the end of the
// program; one the write raised is taken back before the thread's mask is as
// it was (one pending before is left as it was).
#pragma once

#include <signal.h>

#include <QByteArray>
#include <initializer_list>

namespace platform {

class HeldSignals {
public:
    explicit HeldSignals(std::initializer_list<int> which);
    ~HeldSignals();
    HeldSignals(const HeldSignals&) = delete;
    HeldSignals& operator=(const HeldSignals&) = delete;

private:
    sigset_t held_;
    sigset_t before_;
    sigset_t pendingBefore_;
};

// 0 when every byte of `bytes` went to `fd` (a write cut short goes on, one
// a signal interrupted is made again), else the system's error number.
int writeAll(int fd, const QByteArray& bytes);

}  // namespace platform
