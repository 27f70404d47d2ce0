#include "measure/doctor/log_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>

#include "platform/gbk.h"
#include "platform/os_error_text.h"

namespace measure::doctor {

namespace {

// Writes every byte, fsyncs and closes; 0, else the system's error number.
int writeAll(int fd, const QByteArray& bytes) {
    qint64 done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return n < 0 ? errno : EIO;
        done += n;
    }
    if (::fsync(fd) != 0) return errno;
    return 0;
}

// A name of its own beside `target`, short whatever the target's length, so
// a name too long is told by the rename, with nothing left behind.
int openBeside(const QString& target, QString* temp) {
    const QString folder = QFileInfo(target).absolutePath();
    for (int attempt = 0;; ++attempt) {
        *temp = QDir(folder).filePath(QStringLiteral(".orva-log-%1-%2.part")
                                          .arg(QCoreApplication::applicationPid())
                                          .arg(attempt));
        const int fd = ::open(QFile::encodeName(*temp).constData(),
                              O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST || attempt >= 20) return fd;
    }
}

// 0 once `bytes` lie whole under `target`, else the system's error number.
int replaceWhole(const QString& target, const QByteArray& bytes) {
    QString temp;
    const int fd = openBeside(target, &temp);
    if (fd < 0) return errno;
    // An earlier file keeps its permissions, as an editor's save keeps them.
    struct stat old {};
    if (::stat(QFile::encodeName(target).constData(), &old) == 0 && S_ISREG(old.st_mode))
        (void)::fchmod(fd, old.st_mode & 07777);
    int cause = writeAll(fd, bytes);
    if (::close(fd) != 0 && cause == 0) cause = errno;
    if (cause == 0 && std::rename(QFile::encodeName(temp).constData(),
                                  QFile::encodeName(target).constData()) != 0)
        cause = errno;
    if (cause != 0) ::unlink(QFile::encodeName(temp).constData());
    return cause;
}

}  // namespace

QString saveLog(const QString& path, const QString& text) {
    QString crlf = text;
    crlf.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    // A link the keeper chose is written through, as the file it names.
    const QFileInfo chosen(path);
    const QString target =
        chosen.isSymLink() && chosen.exists() ? chosen.canonicalFilePath() : path;
    const int cause = replaceWhole(target, platform::toGbk(crlf));
    if (cause == 0) return {};
    return QStringLiteral("%1，诊断记录不能保存到：\n%2")
        .arg(platform::osErrorText(cause), QDir::toNativeSeparators(path));
}

}  // namespace measure::doctor
