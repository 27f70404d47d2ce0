// A message written for a box (a headline, the file on a line of its own, a
// hint) as the one line a terminal or a log takes.
#pragma once

#include <QString>

namespace platform {

// The non-blank lines of `text`, each trimmed, joined by a blank; none after
// a line that ends in a full-width mark ("：", "，", "。", "）"…), which
// carries its own space in Chinese text.
QString oneLine(const QString& text);

// A value a message quotes (what was typed or read), as one line shows it: a
// control character, a line or paragraph separator among them, as its C
// escape ("\n", "\t", "\x1b", "\u2028"), everything else as it is.
QString escapedControls(const QString& text);

}  // namespace platform
