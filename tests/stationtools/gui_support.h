// The application object and event pumping of the service-window tests.
#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <functional>

#include "tests/support/event_pump.h"

namespace stationtools::testing {

using testsupport::pumpFor;
using testsupport::pumpUntil;

inline QApplication* app() {
    static int argc = 1;
    static char name[] = "stationtools_test";
    static char* argv[] = {name, nullptr};
    static QApplication* a = new QApplication(argc, argv);
    return a;
}


// Lets windows that were unloaded go.
inline void flushDeletes() {
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace stationtools::testing
