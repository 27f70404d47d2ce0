#include "settings/measuring/host_type_marker.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace settings::measuring {

namespace {
QString markerPath(const QString& folder) {
    return QDir(folder).filePath(kHostTypeMarker);
}
}  // namespace

bool hostMarkerPresent(const QString& stationFolder) {
    return QFileInfo(markerPath(stationFolder)).isFile();
}

bool createHostMarker(const QString& stationFolder) {
    QFile f(markerPath(stationFolder));
    if (f.exists()) return true;
    return f.open(QIODevice::WriteOnly | QIODevice::NewOnly);
}

void removeHostMarker(const QString& stationFolder) {
    const QString path = markerPath(stationFolder);
    if (QFileInfo(path).isFile()) QFile::remove(path);
}

}  // namespace settings::measuring
