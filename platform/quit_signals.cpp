/*
 * Connects three signals to a pipe whose read end an event-loop notifier drains into the callback.
 */
#include "platform/quit_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <cerrno>
#include <csignal>

namespace platform {

namespace {

// The write end of the pipe, for the handler; a handler can reach nothing else.
volatile sig_atomic_t g_writeEnd = -1;

// errno is saved and restored because write may change it under the interrupted code; the result
// is ignored, and with a full non-blocking pipe the byte is dropped rather than the handler
// waiting.
extern "C" void noteSignal(int signal) {
    const int saved = errno;
    const unsigned char n = static_cast<unsigned char>(signal);
    [[maybe_unused]] const ssize_t written = ::write(g_writeEnd, &n, 1);
    errno = saved;
}

}  // namespace

void quitOnSignals(std::function<void(int signal)> onSignal) {
    int fds[2];
    // When the pipe cannot be made, no handler is installed and the signals keep their default
    // action.
    if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) return;
    // Set before any handler is installed, so a handler never writes to -1.
    g_writeEnd = fds[1];
    auto* notifier =
        new QSocketNotifier(fds[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier,
                     [readEnd = fds[0], onSignal = std::move(onSignal)] {
                         unsigned char n = 0;
                         while (::read(readEnd, &n, 1) == 1) onSignal(n);
                     });
    struct sigaction sa {};
    sa.sa_handler = noteSignal;
    sigemptyset(&sa.sa_mask);
    // Interrupted system calls elsewhere resume instead of failing with EINTR.
    sa.sa_flags = SA_RESTART;
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) ::sigaction(signal, &sa, nullptr);
}

}  // namespace platform
