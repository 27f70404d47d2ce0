/*
 * Builds the keeper's message for a refused dial string, naming the character at fault.
 */
#include "measure/modem/dial_string.h"

namespace measure::modem {

QString dialRefusedMessage(QChar bad) {
    // Characters below 0x20 and DEL are named "控制字符" instead of being printed.
    const QString shown = (bad.unicode() < 0x20 || bad.unicode() == 0x7F)
                              ? QStringLiteral("控制字符")
                              : QStringLiteral("\"%1\"").arg(bad);
    return QStringLiteral(
               "电话号码中不能有%1!\n只能输入数字、空格和 - ( ) * # , ! @ P T W（大小写均可）。")
        .arg(shown);
}

}  // namespace measure::modem
