/*
 * Decides, one character at a time, whether a text may be dialled.
 */
#include "platform/dial_string.h"

namespace platform {

bool isDialCharacter(QChar c) {
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9') return true;
    switch (u) {
        case ' ':
        case '-':
        case '(':
        case ')':
        case '*':
        case '#':
        case ',':
        case '!':
        case '@':
        case 'P':
        case 'p':
        case 'T':
        case 't':
        case 'W':
        case 'w':
            return true;
        default:
            return false;
    }
}

// Stops at the first refused character; an empty number passes.
bool checkDialString(const QString& number, QChar* bad) {
    for (QChar c : number) {
        if (!isDialCharacter(c)) {
            if (bad) *bad = c;
            return false;
        }
    }
    return true;
}

}  // namespace platform
