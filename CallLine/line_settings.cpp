#include "CallLine/line_settings.h"

#include <QRegularExpression>

#include "platform/settings.h"

namespace tarvisol {

QStringList listSetting(const QVariant& v, bool splitText) {
    QStringList items;
    if (v.typeId() == QMetaType::QStringList) {
        items = v.toStringList();
    } else {
        const QString text = v.toString();
        if (splitText)
            items = text.split(QRegularExpression(QStringLiteral("[,\\s]+")), Qt::SkipEmptyParts);
        else if (!text.isEmpty())
            items << text;
    }
    QStringList out;
    for (const QString& s : items) {
        const QString t = splitText ? s.trimmed() : s;
        if (!t.isEmpty()) out << t;
    }
    return out;
}

LineSettings readLineSettings() {
    const platform::Settings& s = platform::Settings::instance();
    LineSettings l;
    l.ServerAddress =
        s.value(kServerAddressKey, QString::fromLatin1(kDefaultServerAddress)).toString().trimmed();
    bool ok = false;
    const int port = s.value(kPortKey, int(kDefaultPort)).toString().trimmed().toInt(&ok);
    l.port = ok && port > 0 && port <= 65535 ? port : 0;
    l.dialup = s.value(kDialUpKey, QString::fromLatin1("pppd")).toString().trimmed();
    l.dialInCommand = listSetting(s.value(kDialInCommandKey), false);
    l.acceptFrom = listSetting(s.value(kAcceptFromKey), true);
    return l;
}

}  // namespace tarvisol
