/*
 * Supplies the scaled, monotonic time base. scaledMs multiplies seconds by the scale read from
 * Settings, monotonicMs counts from its own first call, and pumpFor waits while keeping the event
 * loop served.
 */
#include "platform/clock.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <cmath>

#include "platform/settings.h"

namespace platform {

double timeScale() {
    return Settings::instance().timeScale();
}

qint64 scaledMs(double seconds) {
    if (seconds <= 0) return 0;
    // Rounded to the nearest millisecond, so 1.5 s at scale 0.1 gives 150.
    return static_cast<qint64>(std::llround(seconds * 1000.0 * timeScale()));
}

qint64 monotonicMs() {
    // Started on the first call, so that call returns about 0.
    static QElapsedTimer t = [] {
        QElapsedTimer e;
        e.start();
        return e;
    }();
    return t.elapsed();
}

void pumpFor(qint64 ms) {
    if (!QCoreApplication::instance()) {
        // No event loop to serve (a command-line tool): still wait, idle.
        QThread::msleep(static_cast<unsigned long>(std::max<qint64>(ms, 0)));
        return;
    }
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    timer.start(static_cast<int>(std::max<qint64>(ms, 0)));
    loop.exec();
}

}  // namespace platform
