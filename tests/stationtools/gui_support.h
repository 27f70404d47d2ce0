// The application object and event pumping of the service-window tests.
#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <functional>

namespace stationtools::testing {

inline QApplication* app() {
    static int argc = 1;
    static char name[] = "stationtools_test";
    static char* argv[] = {name, nullptr};
    static QApplication* a = new QApplication(argc, argv);
    return a;
}

// Pumps the event loop until pred holds or timeoutMs passes; generous
// time-outs, since a loaded machine may be slow to schedule the pty's peer.
inline bool pumpUntil(const std::function<bool()>& pred, int timeoutMs = 30000) {
    QTimer tick;
    tick.start(10);
    QElapsedTimer t;
    t.start();
    while (!pred()) {
        if (t.elapsed() > timeoutMs) return false;
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

inline void pumpFor(int ms) {
    pumpUntil([] { return false; }, ms);
}

// Lets windows that were unloaded go.
inline void flushDeletes() {
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace stationtools::testing
