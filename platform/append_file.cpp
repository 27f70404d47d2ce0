#include "platform/append_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <algorithm>
#include <cerrno>

#include "platform/os_error_text.h"

namespace platform {

namespace {

bool failed(WholeFileFailure* failure, int osError) {
    if (failure) *failure = {osError, osErrorText(osError), false};
    return false;
}

bool refused(WholeFileFailure* failure, const QString& why) {
    if (failure) *failure = {0, why, true};
    return false;
}

// Why the entry (a link not followed) takes no bytes; "" when it does.
QString unfit(const struct stat& st) {
    if (S_ISLNK(st.st_mode)) return QStringLiteral("这是一个链接，不是文件本身");
    if (!S_ISREG(st.st_mode)) return QStringLiteral("这不是普通文件");
    if (st.st_nlink != 1) return QStringLiteral("这个文件还有别的名字");
    return {};
}

}  // namespace

bool appendToOwnFile(const QString& path, const QByteArray& bytes, WholeFileFailure* failure) {
    const QByteArray name = QFile::encodeName(path);
    // Looked at first, so that nothing but the file itself is ever opened (a
    // device is not, nor a FIFO waited for).
    struct stat looked {};
    if (::lstat(name.constData(), &looked) != 0) return failed(failure, errno);
    if (const QString why = unfit(looked); !why.isEmpty()) return refused(failure, why);
    const int fd = ::open(name.constData(),
                          O_WRONLY | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return failed(failure, errno);
    // What was opened is what was looked at: nothing put under the name meanwhile.
    struct stat opened {};
    if (::fstat(fd, &opened) != 0 || opened.st_dev != looked.st_dev ||
        opened.st_ino != looked.st_ino || !unfit(opened).isEmpty()) {
        ::close(fd);
        return refused(failure, QStringLiteral("文件在写入前被换掉了"));
    }
    int error = 0;
    const char* at = bytes.constData();
    qint64 left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, at, size_t(std::min<qint64>(left, qint64(1) << 20)));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error = n < 0 ? errno : EIO;
            break;
        }
        at += n;
        left -= n;
    }
    if (::close(fd) != 0 && !error && errno != EINTR) error = errno;
    return error ? failed(failure, error) : true;
}

}  // namespace platform
