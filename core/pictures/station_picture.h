// The pictures the station reads from its folder: the depot plan (the depot
// name + ".bmp"), the main window's welcome picture orva.bmp and the view
// background hlan.bmp. A name is a file name in the station folder, never a
// path, and only a regular file is read: a pipe, folder or device of that
// name shows no picture and never holds the window up.
#pragma once

#include <QImage>
#include <QString>

namespace core {

// The file `fileName` in `stationFolder`, found without regard to letter
// case; "" when the name is empty, "." or "..", holds a path separator, or
// no regular file of that name is there (a link in the folder is followed,
// as for every file the keeper puts there).
QString stationPicturePath(const QString& stationFolder, const QString& fileName);

// The picture in the file at `path`; a null image when it is no regular file
// (checked on the opened file, so a pipe put in its place meanwhile is not
// waited on) or it does not read.
QImage readPictureFile(const QString& path);

// readPictureFile(stationPicturePath(stationFolder, fileName)).
QImage stationPicture(const QString& stationFolder, const QString& fileName);

// The depot plan's file: the depot name, without the spaces about it,
// + ".bmp"; "" also when that name is empty, "." or "..".
QString planPicturePath(const QString& stationFolder, const QString& depotName);

// The depot plan's picture; a null image when there is none or it does not
// read.
QImage planPicture(const QString& stationFolder, const QString& depotName);

}  // namespace core
