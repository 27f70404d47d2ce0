// What may be dialled: digits, blanks, "-", "(", ")", "*", "#", ",", "!", "@"
// and the dial modifiers P, T, W in either case. A number goes into a modem's
// command line or to a dialer as an argument; anything that could end that
// line, start another command or read as an option is refused instead.
#pragma once

#include <QString>

namespace platform {

bool isDialCharacter(QChar c);

// True when every character may be dialled; otherwise *bad gets the first
// character that may not.
bool checkDialString(const QString& number, QChar* bad = nullptr);

}  // namespace platform
