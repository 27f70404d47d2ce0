#include "measure/doctor/log_file.h"

#include <QDir>

#include "platform/gbk.h"
#include "platform/whole_file.h"

namespace measure::doctor {

QString saveLog(const QString& path, const QString& text,
                const core::files::StationPlaces& station) {
    const QString onStation = core::files::stationFileAt(path, QStringLiteral("诊断记录"), station);
    if (!onStation.isEmpty()) return onStation;
    QString crlf = text;
    crlf.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    platform::WholeFileFailure failure;
    if (platform::writeWholeFile(path, platform::toGbk(crlf), &failure)) return {};
    return QStringLiteral("%1，诊断记录不能保存到：\n%2")
        .arg(failure.cause, QDir::toNativeSeparators(path));
}

}  // namespace measure::doctor
