// SIGTERM, SIGINT and SIGHUP (a service manager stopping the station, Ctrl+C,
// a closed terminal) end the program through its own shutdown instead of
// killing it where it stands, so the database is closed and no log is left
// beside it. The handler only writes the signal's number into a pipe, which
// is all a signal handler may safely do; the event loop reads the pipe and
// calls `onSignal` on the user-interface thread.
#pragma once

#include <functional>

namespace platform {

// Call once, after the application object exists.
void quitOnSignals(std::function<void(int signal)> onSignal);

}  // namespace platform
