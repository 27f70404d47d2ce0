/*
 * Trims blank padding off the end of stored texts.
 */
#include "core/lookups/stored_text.h"

namespace core {

QString withoutTrailingBlanks(const QString& text) {
    qsizetype end = text.size();
    while (end > 0 && (text[end - 1] == QLatin1Char(' ') || text[end - 1] == QChar(0x3000))) --end;
    return text.left(end);
}

}  // namespace core
