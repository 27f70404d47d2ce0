/*
 * Finds a name in the station folder or any folder, in any letter case: the exact spelling is
 * tried first, then the folder's entries are scanned.
 */
#include "platform/station_folder.h"

#include <QDir>
#include <QFileInfo>

#include "platform/settings.h"

namespace platform {

QString stationFolder() {
    return Settings::instance().stationFolder();
}

QString findFileNoCase(const QString& folder, const QString& name) {
    QDir dir(folder);
    const QString exact = dir.filePath(name);
    if (QFileInfo::exists(exact)) return exact;
    const QStringList entries =
        dir.entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::System);
    for (const QString& e : entries)
        if (e.compare(name, Qt::CaseInsensitive) == 0) return dir.filePath(e);
    // When nothing matches, the path is returned as spelled, so a file made there takes that name.
    return exact;
}

QString stationFile(const QString& name) {
    return findFileNoCase(stationFolder(), name);
}

}  // namespace platform
