/*
 * Checks a connection entry name character by character, refusing an empty name, one led by '-',
 * and the names "." and "..".
 */
#include "platform/entry_name.h"

namespace platform {

bool isPlainEntryName(const QString& name) {
    if (name.isEmpty() || name.startsWith(QLatin1Char('-'))) return false;
    if (name == QLatin1String(".") || name == QLatin1String("..")) return false;
    for (QChar c : name) {
        const char16_t u = c.unicode();
        // isLetter admits letters of any script, Chinese ones included; digits pass only as ASCII
        // 0 to 9.
        const bool ok = c.isLetter() || (u >= '0' && u <= '9') || u == '.' || u == '_' || u == '-';
        if (!ok) return false;
    }
    return true;
}

}  // namespace platform
