// Event pumping for tests that run the control, the simulators and windows
// in one process: waits block between events (a 10 ms tick bounds each wait)
// instead of spinning, so the peers get the processor; time-outs are
// generous, since a loaded machine may be slow to schedule the pty's peer.
#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <functional>

namespace testsupport {

// Pumps the event loop until pred holds (true) or timeoutMs passes (false).
inline bool pumpUntil(const std::function<bool()>& pred, int timeoutMs = 30000) {
    QTimer tick;
    tick.start(10);
    QElapsedTimer t;
    t.start();
    while (!pred()) {
        if (t.elapsed() > timeoutMs) return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

inline void pumpFor(int ms) {
    pumpUntil([] { return false; }, ms);
}

// Lets windows that were unloaded go.
inline void flushDeletes() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace testsupport
