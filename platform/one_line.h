// A message written for a box (a headline, the file on a line of its own, a
// hint) as the one line a terminal or a log takes.
#pragma once

#include <QString>

namespace platform {

// The non-blank lines of `text`, each trimmed, joined by a blank; none after
// a line that ends in a full-width mark ("：", "，", "。", "）"…), which
// carries its own space in Chinese text.
QString oneLine(const QString& text);

}  // namespace platform
