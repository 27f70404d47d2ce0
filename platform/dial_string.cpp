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

bool checkDialString(const QString& number, QChar* bad) {
    for (QChar c : number) {
        if (!isDialCharacter(c)) {
            if (bad) *bad = c;
            return false;
        }
    }
    return true;
}

QString shownDialText(const QString& text) {
    QString out;
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u >= 0x20 && u != 0x7F) {
            out += c;
        } else if (u == '\n') {
            out += QStringLiteral("\\n");
        } else if (u == '\r') {
            out += QStringLiteral("\\r");
        } else if (u == '\t') {
            out += QStringLiteral("\\t");
        } else {
            out += QStringLiteral("\\x%1").arg(int(u), 2, 16, QLatin1Char('0'));
        }
    }
    return out;
}

}  // namespace platform
