// What may be dialled. The number is written into the modem's "ATDT" command
// line, so anything that could end that line or start another command (CR,
// LF and other control characters, ";" which returns the modem to command
// mode) is refused instead of being sent.
#pragma once

#include <QString>

namespace measure::modem {

// Digits, blanks, "-", "(", ")", "*", "#", ",", "!", "@" and the dial
// modifiers P, T, W in either case.
bool IsDialCharacter(QChar c);

// True when every character may be dialled; otherwise *bad gets the first
// character that may not.
bool CheckDialString(const QString& number, QChar* bad = nullptr);

// The keeper's message for a refused number.
QString DialRefusedMessage(QChar bad);

}  // namespace measure::modem
