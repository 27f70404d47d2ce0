#include "tools/zedacli/port_problem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>

#include "platform/os_error_text.h"

namespace zedacli {

namespace {

QString openRefused(int error) {
    switch (error) {
        case ENOENT:
        case ENXIO:
        case ENODEV:
        case EIO:  // a port whose hardware is not there
            return QStringLiteral("没有这个设备，或者设备没有连接");
        case EBUSY:
            return QStringLiteral("串口正被其他程序使用");
        default:
            return platform::osErrorText(error);
    }
}

}  // namespace

QString portProblem(const QString& device) {
    const QByteArray name = QFile::encodeName(device);
    struct stat st {};
    if (::stat(name.constData(), &st) != 0)
        return errno == ENOENT ? QStringLiteral("没有这个设备") : platform::osErrorText(errno);
    if (S_ISDIR(st.st_mode)) return QStringLiteral("这是文件夹，不是串口");
    if (!S_ISCHR(st.st_mode)) return QStringLiteral("不是串口设备");
    // Opened without waiting for a modem line and without becoming this
    // program's terminal, then let go at once.
    const int fd = ::open(name.constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return openRefused(errno);
    const bool terminal = ::isatty(fd) == 1;
    ::close(fd);
    if (!terminal) return QStringLiteral("不是串口设备");
    // The system opens it: another program holds it (the lock file serial
    // programs leave), or it takes no serial settings.
    return QStringLiteral("串口正被其他程序使用，或者不能设置");
}

}  // namespace zedacli
