#include "measure/modem/dial_string.h"

namespace measure::modem {

bool IsDialCharacter(QChar c) {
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

bool CheckDialString(const QString& number, QChar* bad) {
    for (QChar c : number) {
        if (!IsDialCharacter(c)) {
            if (bad) *bad = c;
            return false;
        }
    }
    return true;
}

QString DialRefusedMessage(QChar bad) {
    const QString shown = (bad.unicode() < 0x20 || bad.unicode() == 0x7F)
                              ? QStringLiteral("控制字符")
                              : QStringLiteral("\"%1\"").arg(bad);
    return QStringLiteral("电话号码中不能有%1!\n只能输入数字、空格和 - ( ) * # , ! @ P T W。")
        .arg(shown);
}

}  // namespace measure::modem
