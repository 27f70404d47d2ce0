// The depot plan's picture: the depot name + ".bmp" in the station folder.
// The name comes from the database, so it is taken as a file name there and
// never as a path: every window that shows the plan finds it here.
#pragma once

#include <QImage>
#include <QString>

namespace core {

// The picture's file in `stationFolder`, found without regard to letter
// case; "" when the name is empty, "." or "..", holds a path separator, or
// no regular file of that name is there (a link in the folder is followed,
// as for every file the keeper puts there).
QString planPicturePath(const QString& stationFolder, const QString& depotName);

// The picture itself; a null image when there is none or it does not read.
QImage planPicture(const QString& stationFolder, const QString& depotName);

}  // namespace core
