/*
 * Marks the stop begun first, then takes the exit menu's path when the main window is loaded, else
 * leaves the loop with 128 + signal.
 */
#include "core/mainwin/station_stop.h"

#include <QCoreApplication>

#include "core/core_windows.h"
#include "core/mainwin/Form1.h"
#include "platform/stop_begun.h"

namespace core {

void stopOnSignal(int signal) {
    platform::beginStop();
    if (forms::Form1Loaded())
        forms::Form1().sys6_Click();
    else
        QCoreApplication::exit(128 + signal);
}

}  // namespace core
