// The modem's result codes as the terminal shows them: only the end of all
// that was received counts, so a code is shown again whenever a later chunk
// adds nothing but line ends.
#pragma once

#include <QString>

namespace measure::modem {

// The message for the result code that ends `received` ("" when none does).
// Codes compare exactly, letter case included ("ok" gives nothing).
QString modemReplyMessage(const QString& received);

}  // namespace measure::modem

namespace measure::modem {

// Drops the head of the reply buffer that can no longer change a message:
// everything more than 64 characters before its last letter or digit. The
// buffer would otherwise grow for as long as the port stays open.
void trimReplyBuffer(QString& received);

}  // namespace measure::modem
