#include "platform/serial_lock_name.h"

#include <sys/stat.h>

#include <QDir>
#include <QFile>

namespace platform {

namespace {

// What stands at a lock name instead of a lock file.
QString kindOf(const struct stat& st) {
    if (S_ISLNK(st.st_mode)) return QStringLiteral("链接");
    if (S_ISFIFO(st.st_mode)) return QStringLiteral("命名管道");
    if (S_ISDIR(st.st_mode)) return QStringLiteral("文件夹");
    if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) return QStringLiteral("设备");
    return QStringLiteral("套接字");
}

}  // namespace

QStringList serialLockFolders() {
    QStringList folders = {QStringLiteral("/var/lock"),
                           QStringLiteral("/etc/locks"),
                           QStringLiteral("/var/spool/locks"),
                           QStringLiteral("/var/spool/uucp"),
                           QStringLiteral("/tmp"),
                           QStringLiteral("/var/tmp"),
                           QStringLiteral("/var/lock/lockdev"),
                           QStringLiteral("/run/lock")};
    // Later versions add the temporary folder last.
    const QString temp = QDir::tempPath();
    if (!folders.contains(temp)) folders << temp;
    return folders;
}

QString serialLockFileName(const QString& device) {
    // As QSerialPort names the port: a path as given, a bare name under /dev,
    // then "/dev/" left off again.
    QString location = device;
    if (!location.startsWith(QLatin1Char('/')) && !location.startsWith(QLatin1String("./")) &&
        !location.startsWith(QLatin1String("../")))
        location.prepend(QLatin1String("/dev/"));
    QString port = location.startsWith(QLatin1String("/dev/")) ? location.mid(5) : location;
    return QLatin1String("LCK..") + port.replace(QLatin1Char('/'), QLatin1Char('_'));
}

std::optional<QString> serialLockNameInTheWay(const QString& device) {
    const QString lockName = serialLockFileName(device);
    for (const QString& folder : serialLockFolders()) {
        // The lock name, then the ".rmlock" names QLockFile takes while it
        // goes after a stale lock; the first one not there ends the walk (a
        // name too long to exist ends it too).
        for (QString name = folder + QLatin1Char('/') + lockName;;
             name += QLatin1String(".rmlock")) {
            struct stat st {};
            if (::lstat(QFile::encodeName(name).constData(), &st) != 0) break;
            if (!S_ISREG(st.st_mode))
                return QStringLiteral("%1 是%2，不是锁文件").arg(name, kindOf(st));
            if (st.st_size > kLargestLockFile)
                return QStringLiteral("%1 有 %2 字节，不是锁文件").arg(name).arg(st.st_size);
        }
    }
    return std::nullopt;
}

}  // namespace platform
