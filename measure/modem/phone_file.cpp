#include "measure/modem/phone_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>

#include "core/files/own_file.h"
#include "platform/db/database_files.h"
#include "platform/gbk.h"
#include "platform/station_folder.h"

namespace measure::modem {

namespace {

const QString kWhat = QStringLiteral("电话号码");

QString phonePath(const QString& folder) {
    return platform::findFileNoCase(folder, QString::fromLatin1(kPhoneFileName));
}

// The bytes of the file the name itself bears: a link there is not
// followed, and a file with a second name (another file's too) is not
// opened, since closing it would end this program's locks on that file.
bool readOwn(const QString& path, QByteArray* bytes) {
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    QFile f;
    const bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_nlink == 1 &&
                    f.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle);
    if (!ok) {
        ::close(fd);
        return false;
    }
    *bytes = f.readAll();
    return true;
}

}  // namespace

QString ReadPhoneFile(const QString& folder) {
    const QString path = phonePath(folder);
    // A missing file is made, empty, only where nothing bears the name.
    if (db::lookAt(path, db::Links::NotFollowed).kind == db::PathKind::Missing &&
        !core::files::writeOwnFile(path, QByteArray(), platform::OwnName::New, kWhat,
                                   core::files::stationPlaces()))
        return {};
    QByteArray bytes;
    return readOwn(path, &bytes) ? platform::fromGbk(bytes) : QString();
}

bool WritePhoneFile(const QString& folder, const QString& number) {
    return core::files::writeOwnFile(phonePath(folder), platform::toGbk(number),
                                     platform::OwnName::Replaced, kWhat,
                                     core::files::stationPlaces());
}

}  // namespace measure::modem
