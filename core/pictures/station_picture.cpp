#include "core/pictures/station_picture.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include "platform/station_folder.h"

namespace core {

QString stationPicturePath(const QString& stationFolder, const QString& fileName) {
    if (fileName.isEmpty() || fileName.contains(QLatin1Char('/')) ||
        fileName.contains(QLatin1Char('\\')) || fileName == QLatin1String("..") ||
        fileName == QLatin1String("."))
        return {};
    const QString file = platform::findFileNoCase(stationFolder, fileName);
    // A folder, a pipe or a device of that name is no picture; a device is
    // not even opened (a serial port's open raises its lines).
    return QFileInfo(file).isFile() ? file : QString();
}

QImage readPictureFile(const QString& path) {
    if (path.isEmpty()) return {};
    // Without O_NONBLOCK, open() of a pipe waits for a writer that may never
    // come; a regular file reads the same either way.
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return {};
    struct stat st {};
    QFile file;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) ||
        !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return {};
    }
    // The suffix is the format's hint, as when the reader opens the file by name.
    QImageReader reader(&file, QFileInfo(path).suffix().toLower().toLatin1());
    return reader.read();
}

QImage stationPicture(const QString& stationFolder, const QString& fileName) {
    return readPictureFile(stationPicturePath(stationFolder, fileName));
}

QString planPicturePath(const QString& stationFolder, const QString& depotName) {
    const QString base = depotName.trimmed();
    if (base.isEmpty() || base == QLatin1String("..") || base == QLatin1String(".")) return {};
    return stationPicturePath(stationFolder, base + QStringLiteral(".bmp"));
}

QImage planPicture(const QString& stationFolder, const QString& depotName) {
    return readPictureFile(planPicturePath(stationFolder, depotName));
}

}  // namespace core
