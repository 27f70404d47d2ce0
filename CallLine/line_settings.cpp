/*
 * Reads the call line's settings from platform::Settings into a LineSettings, trimming text values
 * and falling back to each key's default. listSetting turns a value that came either as a list or
 * as a single text into a string list, splitting peer lists at commas and blanks.
 */
#include "CallLine/line_settings.h"

#include "platform/peer_list.h"
#include "platform/settings.h"

namespace tarvisol {

QStringList listSetting(const QVariant& v, bool splitText) {
    if (splitText) return platform::peerListEntries(v);
    QStringList out;
    if (v.typeId() == QMetaType::QStringList) {
        for (const QString& s : v.toStringList())
            if (!s.isEmpty()) out << s;
    } else if (const QString text = v.toString(); !text.isEmpty()) {
        out << text;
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
    // A port such as "70000", "-1" or "abc" gives 0, not kDefaultPort, so callers must treat 0 as
    // unusable.
    l.port = ok && port > 0 && port <= 65535 ? port : 0;
    l.dialup = s.value(kDialUpKey, QString::fromLatin1("pppd")).toString().trimmed();
    l.dialInCommand = listSetting(s.value(kDialInCommandKey), false);
    l.acceptFrom = listSetting(s.value(kAcceptFromKey), true);
    return l;
}

}  // namespace tarvisol
