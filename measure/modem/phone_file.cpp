#include "measure/modem/phone_file.h"

#include <QFile>

#include "platform/gbk.h"
#include "platform/station_folder.h"

namespace measure::modem {

QString ReadPhoneFile(const QString& folder) {
    QFile f(platform::findFileNoCase(folder, QString::fromLatin1(kPhoneFileName)));
    if (!f.open(QIODevice::ReadWrite)) return {};  // ReadWrite creates it when missing
    return platform::fromGbk(f.readAll());
}

bool WritePhoneFile(const QString& folder, const QString& number) {
    const QString path = platform::findFileNoCase(folder, QString::fromLatin1(kPhoneFileName));
    QFile f(path);
    if (f.exists() && !f.remove()) return false;
    if (!f.open(QIODevice::WriteOnly)) return false;
    const QByteArray bytes = platform::toGbk(number);
    return f.write(bytes) == bytes.size();
}

}  // namespace measure::modem
