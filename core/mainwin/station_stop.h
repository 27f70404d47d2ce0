// A stop asked from outside (SIGTERM, SIGINT, SIGHUP through
// platform::quitOnSignals). The stop begins before any window closes, so a
// question on screen ends unanswered and nothing new starts; then the main
// window ends the station as "退出" does, closing the database on the way.
// Before the main window is loaded the event loop is left with 128 + signal.
#pragma once

namespace core {

void stopOnSignal(int signal);

}  // namespace core
