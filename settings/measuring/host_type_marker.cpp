/*
 * Checks, creates and removes the host-type marker file in a station folder; each call builds the
 * path afresh and no state is kept.
 */
#include "settings/measuring/host_type_marker.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/files/own_file.h"
#include "platform/db/database_files.h"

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
    const QString path = markerPath(stationFolder);
    // Made only where nothing bears the name; a link there is left alone.
    const db::PathLook there = db::lookAt(path, db::Links::NotFollowed);
    // An existing regular file counts as success. A link, folder or other thing there gives false
    // and is not touched.
    if (there.kind != db::PathKind::Missing) return there.kind == db::PathKind::File;
    return core::files::writeOwnFile(path, QByteArray(), platform::OwnName::New,
                                     QStringLiteral("主机类型标记"), core::files::stationPlaces());
}

void removeHostMarker(const QString& stationFolder) {
    const QString path = markerPath(stationFolder);
    // Only a file is removed; a folder bearing the name is left in place.
    if (QFileInfo(path).isFile()) QFile::remove(path);
}

}  // namespace settings::measuring
