// The station's monotonic clock and its one time scale. Every pause, wait and
// time-out of the program and its control goes through scaledMs(), so tests
// and demos can run the protocol's schedule faster; the product keeps scale 1.
#pragma once

#include <QtGlobal>

namespace platform {

double timeScale();

// Milliseconds of `seconds` on the scaled clock (never below 0).
qint64 scaledMs(double seconds);

// Monotonic milliseconds since an arbitrary start; immune to midnight and to
// changes of the time of day.
qint64 monotonicMs();

// Runs a nested event loop for `ms` milliseconds (at least one turn), so
// windows, timers and the serial port keep being served while the caller waits.
// Without an application object it sleeps for `ms` instead.
void pumpFor(qint64 ms);

}  // namespace platform
