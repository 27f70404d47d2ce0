// Ends a tool's event loop cleanly on SIGINT, SIGTERM or SIGHUP: the signal
// only writes to a pipe, and `handler` runs on the event loop, so links and
// child processes are cleaned up as on a normal exit.
#pragma once

#include <QObject>
#include <functional>

namespace simsupport {

// False when the pipe cannot be made (the signals then keep their defaults).
bool onStopSignal(QObject* context, std::function<void()> handler);

}  // namespace simsupport
