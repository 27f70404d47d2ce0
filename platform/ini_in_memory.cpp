#include "platform/ini_in_memory.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QSettings>
#include <cerrno>

#include "platform/os_error_text.h"

namespace platform {

namespace {

// The memory file and its name. QSettings keeps what it read of a name for
// as long as the file's size and time stay the same, and a file's time moves
// only with the clock's tick: an earlier memory file under the same number
// may well have matched both. Read through the name while the file is empty,
// QSettings drops what it kept of it; so it is, before the bytes go in and
// again once they are read, which leaves no copy of them in its keeping.
class MemoryFile {
public:
    MemoryFile() : fd_(::memfd_create("orva-settings", MFD_CLOEXEC)), error_(errno) {
        if (fd_ >= 0) name_ = QStringLiteral("/proc/self/fd/%1").arg(fd_);
    }
    ~MemoryFile() {
        if (fd_ < 0) return;
        if (::ftruncate(fd_, 0) == 0) forget();
        ::close(fd_);
    }
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;

    int fd() const { return fd_; }
    int error() const { return error_; }
    const QString& name() const { return name_; }

    // Whether the name leads to this file: without /proc it leads nowhere,
    // and QSettings would read that as an empty file.
    bool reached() const {
        struct stat held {};
        struct stat named {};
        return ::fstat(fd_, &held) == 0 &&
               ::stat(QFile::encodeName(name_).constData(), &named) == 0 &&
               held.st_dev == named.st_dev && held.st_ino == named.st_ino;
    }
    void forget() const { const QSettings empty(name_, QSettings::IniFormat); }
    // The error met opening the file by its name now, 0 when it opens.
    int openError() const {
        const int fd = ::open(QFile::encodeName(name_).constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return errno;
        ::close(fd);
        return 0;
    }

    bool write(const QByteArray& bytes) {
        for (qsizetype done = 0; done < bytes.size();) {
            const ssize_t n = ::write(fd_, bytes.constData() + done, size_t(bytes.size() - done));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                error_ = n < 0 ? errno : EIO;
                return false;
            }
            done += n;
        }
        return true;
    }

private:
    int fd_;
    int error_;
    QString name_;
};

}  // namespace

bool readIniBytes(const QByteArray& bytes, QVariantMap* values, bool* wellFormed, QString* why) {
    values->clear();
    *wellFormed = false;
    MemoryFile file;
    const auto cannot = [&](int error) {
        *why = QStringLiteral("不能在内存中建立它的副本（%1）").arg(osErrorText(error));
        return false;
    };
    if (file.fd() < 0) return cannot(file.error());
    if (!file.reached()) {
        *why = QStringLiteral("不能经由 /proc/self/fd 读取它在内存中的副本");
        return false;
    }
    file.forget();
    if (!file.write(bytes)) return cannot(file.error());
    const QSettings ini(file.name(), QSettings::IniFormat);
    if (ini.status() == QSettings::AccessError) {
        // QSettings keeps its cause: opening the name again tells it (no
        // descriptor left for it, most likely).
        const int error = file.openError();
        *why = error ? QStringLiteral("不能读取它在内存中的副本（%1）").arg(osErrorText(error))
                     : QStringLiteral("不能读取它在内存中的副本");
        return false;
    }
    *wellFormed = ini.status() == QSettings::NoError;
    for (const QString& k : ini.allKeys()) values->insert(k, ini.value(k));
    return true;
}

}  // namespace platform
