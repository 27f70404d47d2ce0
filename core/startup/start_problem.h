// Every refusal of the start-up is told twice: in a message box for the
// keeper at the station, and as one line on standard error naming the file
// and the cause, for whoever started the station from a terminal or a service.
#pragma once

#include <QString>

#include "platform/dialogs.h"

namespace core::startup {

// "orva: <file>: <cause>", one line: the message without the line that
// names the file (it is named first). Only "orva: <cause>" when no file is
// given.
QString startProblemLine(const QString& file, const QString& message);

// Writes the line to standard error.
void printStartProblem(const QString& file, const QString& message);

// Shows the message (OK button, no title of its own).
void showStartProblem(const QString& message, platform::MsgIcon icon = platform::MsgIcon::Critical);

// Both: the line, then the message.
void tellStartProblem(const QString& file, const QString& message,
                      platform::MsgIcon icon = platform::MsgIcon::Critical);

}  // namespace core::startup
