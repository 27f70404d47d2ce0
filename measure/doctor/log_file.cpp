/*
 * Saves the diagnosis log under a chosen name. The name is checked first, then the window's text
 * is converted to CR LF and GBK and written whole. Each failure becomes a single message for the
 * keeper, or "" on success.
 */
#include "measure/doctor/log_file.h"

#include <QDir>

#include "platform/gbk.h"
#include "platform/whole_file.h"

namespace measure::doctor {

namespace {

// Puts the cause first, then the line saying the log cannot be saved, then the path in the
// platform's native separators.
QString notSaved(const QString& cause, const QString& path) {
    return QStringLiteral("%1，诊断记录不能保存到：\n%2")
        .arg(cause, QDir::toNativeSeparators(path));
}

}  // namespace

QString saveLog(const QString& path, const QString& text, const core::files::StationPlaces& station,
                const std::function<void()>& meanwhile) {
    const QString what = QStringLiteral("诊断记录");
    platform::WholeFileFailure failure;
    const platform::BoundTarget target(path, &failure);
    if (!target.valid()) return notSaved(failure.cause, path);
    // A non-empty answer means the name is one of the station's own files; it is returned as it
    // stands and nothing is written.
    const QString onStation = core::files::stationFileAt(target, what, station);
    if (!onStation.isEmpty()) return onStation;
    // A pipe would hold the window until a reader came; a device takes no log.
    if (target.direct()) return notSaved(QStringLiteral("这不是普通文件"), path);
    QString crlf = text;
    crlf.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    if (platform::writeWholeFile(target, platform::toGbk(crlf), &failure,
                                 {core::files::stationEntryCheck(what, station), meanwhile}))
        return {};
    // A refused write returns its cause as it stands; any other failure has the path added by
    // notSaved.
    return failure.refused ? failure.cause : notSaved(failure.cause, path);
}

}  // namespace measure::doctor
