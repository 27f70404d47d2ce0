// What may be dialled. The number is written into the modem's "ATDT" command
// line, so anything that could end that line or start another command (CR,
// LF and other control characters, ";" which returns the modem to command
// mode) is refused instead of being sent. The rule itself is the platform's,
// shared with the remote-line control's dialer.
#pragma once

#include <QString>

#include "platform/dial_string.h"

namespace measure::modem {

using platform::checkDialString;
using platform::isDialCharacter;

// The keeper's message for a refused number.
QString dialRefusedMessage(QChar bad);

}  // namespace measure::modem
