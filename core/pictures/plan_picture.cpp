#include "core/pictures/plan_picture.h"

#include <QFileInfo>
#include <QImageReader>

#include "platform/station_folder.h"

namespace core {

QString planPicturePath(const QString& stationFolder, const QString& depotName) {
    const QString base = depotName.trimmed();
    if (base.isEmpty() || base.contains(QLatin1Char('/')) || base.contains(QLatin1Char('\\')) ||
        base == QLatin1String("..") || base == QLatin1String("."))
        return {};
    const QString file = platform::findFileNoCase(stationFolder, base + QStringLiteral(".bmp"));
    // A folder, a pipe or a device of that name is no picture (a pipe would
    // hold the window up as it reads).
    return QFileInfo(file).isFile() ? file : QString();
}

QImage planPicture(const QString& stationFolder, const QString& depotName) {
    const QString file = planPicturePath(stationFolder, depotName);
    return file.isEmpty() ? QImage() : QImageReader(file).read();
}

}  // namespace core
