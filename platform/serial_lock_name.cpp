#include "platform/serial_lock_name.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <climits>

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

// The process a lock file names: the first whole number of its first line,
// blanks before it allowed and a "+" as C's readers take it, ended by a
// blank, a tab, a CR, a line break or the end of the file, as the
// convention's readers take it (the "%10d\n" of dial-out programs, a
// terminal program's "%10ld minicom user\n", Qt's "pid\nprogram\nhost\n").
// 0 when there is no such number or it is none a process can have. `whole`
// tells that `text` is the whole file.
pid_t lockHolder(const QByteArray& text, bool whole) {
    qsizetype at = 0;
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
    if (at < text.size() && text[at] == '+') ++at;
    const qsizetype digits = at;
    qint64 pid = 0;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
        pid = pid * 10 + (text[at] - '0');
        if (pid > INT_MAX) return 0;
    }
    if (at == digits) return 0;
    if (at == text.size()) return whole ? pid_t(pid) : 0;
    const char end = text[at];
    return end == ' ' || end == '\t' || end == '\r' || end == '\n' ? pid_t(pid) : 0;
}

// Whether process `pid` runs; one of another user's runs too (EPERM).
bool running(pid_t pid) {
    return pid > 0 && (::kill(pid, 0) == 0 || errno == EPERM);
}

// The name the system gives process `pid` ("" when it tells none).
QString programOf(pid_t pid) {
    QFile comm(QStringLiteral("/proc/%1/comm").arg(pid));
    if (!comm.open(QIODevice::ReadOnly)) return {};
    return QString::fromLocal8Bit(comm.read(64)).trimmed();
}

// The plain lock file `name` as read through a descriptor opened without
// following a link or waiting: the process it names (0 for none), or what
// stands there instead.
struct LockRead {
    pid_t holder = 0;
    QString notALock;
};

LockRead readLock(const QString& name) {
    const int fd = ::open(QFile::encodeName(name).constData(),
                          O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return {};  // gone meanwhile: nothing holds the port
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        ::close(fd);
        return {};
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        return {0, QStringLiteral("%1 是%2，不是锁文件").arg(name, kindOf(st))};
    }
    // Blanks may lead the number a long way: as much as a lock file holds,
    // and a byte more to tell that the number ends the file.
    QByteArray text(kLargestLockFile + 1, Qt::Uninitialized);
    qsizetype got = 0;
    while (got < text.size()) {
        const ssize_t n = ::read(fd, text.data() + got, size_t(text.size() - got));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += n;
    }
    ::close(fd);
    text.truncate(got);
    return {lockHolder(text, got <= kLargestLockFile), {}};
}

// "<name> 是仍在运行的进程 <pid>（<program>）的锁文件".
QString heldText(const QString& name, pid_t pid) {
    const QString program = programOf(pid);
    const QString number = QString::number(pid);
    return program.isEmpty()
               ? QStringLiteral("%1 是仍在运行的进程 %2 的锁文件").arg(name, number)
               : QStringLiteral("%1 是仍在运行的进程 %2（%3）的锁文件").arg(name, number, program);
}

// Why the plain lock file `name` keeps the port, "" when it does not: it
// names another process that still runs. Qt would take such a lock for stale
// when the lock names no program or another than the holder's, and open the
// port under that program; a lock of this process is Qt's to judge.
QString heldByAnother(const QString& name) {
    const LockRead lock = readLock(name);
    if (!lock.notALock.isEmpty()) return lock.notALock;
    if (lock.holder == ::getpid() || !running(lock.holder)) return {};
    return heldText(name, lock.holder);
}

// Whether `name` is a plain file of a lock file's size (lstat: nothing opened).
bool plainLockFile(const QString& name) {
    struct stat st {};
    return ::lstat(QFile::encodeName(name).constData(), &st) == 0 && S_ISREG(st.st_mode) &&
           st.st_size <= kLargestLockFile;
}

// Where QSerialPort looks for a port of this name: a path as given, a bare
// name under /dev.
QString systemLocation(const QString& port) {
    if (port.startsWith(QLatin1Char('/')) || port.startsWith(QLatin1String("./")) ||
        port.startsWith(QLatin1String("../")))
        return port;
    return QLatin1String("/dev/") + port;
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

QString serialDevicePath(const QString& port) {
    const QString location = systemLocation(port);
    const QString device = QFileInfo(location).canonicalFilePath();
    return device.isEmpty() ? location : device;
}

QString serialLockFileName(const QString& device) {
    // As QSerialPort names the port: "/dev/" left off its location.
    const QString location = systemLocation(device);
    QString port = location.startsWith(QLatin1String("/dev/")) ? location.mid(5) : location;
    return QLatin1String("LCK..") + port.replace(QLatin1Char('/'), QLatin1Char('_'));
}

QStringList serialLockFileNames(const QString& port) {
    QStringList names = {serialLockFileName(serialDevicePath(port))};
    const QString given = serialLockFileName(port);
    if (!names.contains(given)) names << given;
    return names;
}

std::optional<QString> serialLockNameInTheWay(const QString& port) {
    for (const QString& lockName : serialLockFileNames(port))
        for (const QString& folder : serialLockFolders()) {
            // The lock name, then the ".rmlock" names QLockFile takes while
            // it goes after a stale lock; the first one not there ends the
            // walk (a name too long to exist ends it too).
            const QString lock = folder + QLatin1Char('/') + lockName;
            for (QString name = lock;; name += QLatin1String(".rmlock")) {
                struct stat st {};
                if (::lstat(QFile::encodeName(name).constData(), &st) != 0) break;
                if (!S_ISREG(st.st_mode))
                    return QStringLiteral("%1 是%2，不是锁文件").arg(name, kindOf(st));
                if (st.st_size > kLargestLockFile)
                    return QStringLiteral("%1 有 %2 字节，不是锁文件").arg(name).arg(st.st_size);
                // The lock itself: its holder may still run.
                if (name == lock)
                    if (QString held = heldByAnother(name); !held.isEmpty()) return held;
            }
        }
    return std::nullopt;
}

std::optional<QString> serialLockOfThisProcess(const QString& port) {
    for (const QString& lockName : serialLockFileNames(port))
        for (const QString& folder : serialLockFolders()) {
            const QString lock = folder + QLatin1Char('/') + lockName;
            if (plainLockFile(lock) && readLock(lock).holder == ::getpid())
                return heldText(lock, ::getpid());
        }
    return std::nullopt;
}

}  // namespace platform
