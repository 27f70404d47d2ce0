/*
 * Signals are turned into event-loop work through one pipe. The pipe is made on the first call and
 * reused after; each call adds a notifier owned by context.
 */
#include "tools/simsupport/stop_signals.h"

#include <unistd.h>
#include <QSocketNotifier>
#include <csignal>

namespace simsupport {

namespace {
int signalPipe[2] = {-1, -1};
// Does nothing but write one byte, which a signal handler may do.
void onSignal(int) {
    const char c = 1;
    (void)!::write(signalPipe[1], &c, 1);
}
}  // namespace

bool onStopSignal(QObject* context, std::function<void()> handler) {
    if (signalPipe[0] < 0 && ::pipe(signalPipe) != 0) return false;
    for (int sig : {SIGINT, SIGTERM, SIGHUP}) std::signal(sig, onSignal);
    auto* n = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, context);
    QObject::connect(n, &QSocketNotifier::activated, context, std::move(handler));
    return true;
}

}  // namespace simsupport
