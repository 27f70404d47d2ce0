// What a failed init or self-test left undone, one line in the keeper's
// words, told by the event that ended it. A port that could not be opened or
// had is told on a line of its own, with its cause.
#pragma once

#include <QString>

namespace zedacli {

// `command` is "init", "check-comm", "check-main" or "check-sub"; `unit` the
// unit it addressed (init, check-sub); `event` the failure that ended it
// (for check-sub, ceDataError: a report that came short). "" for a port.
QString undoneLine(const QString& command, int unit, int event);

}  // namespace zedacli
