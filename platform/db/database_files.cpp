#include "platform/db/database_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <cerrno>

#include "platform/db/connection.h"
#include "platform/os_error_text.h"
#include "platform/taken_mode.h"

namespace db {

namespace {

void setError(QString* error, const QString& text) {
    if (error) *error = text;
}

// A scratch copy is made with this user's own permissions, so that a copy
// of a file this user may only read can be written. A kept copy takes its
// source's permissions (nobody else reads it before it has them) and is on
// the disk when the copy returns.
enum class CopyKind { Scratch, Kept };

// Gives `out` the permissions of the file open in `in`; false with errno set.
bool takeModeOfOpen(const QFile& in, const QFile& out) {
    struct stat source {};
    if (::fstat(in.handle(), &source) != 0) return false;
    errno = platform::takeModeOf(out.handle(), source);
    return errno == 0;
}

// Copies the bytes of `in` (opened here unless it is open; read from its
// start) into a new file `to`, made as `kind` says. False with `error` set
// (the file, named `source` when given, and the system's cause) and
// `osError` when that fails; nothing is left at `to` then.
bool streamCopy(QFile& in, const QString& to, CopyKind kind, QString* error, int* osError = nullptr,
                const QString& source = QString()) {
    QFile out(to);
    int cause = 0;  // the system's error number of the step that failed
    const auto failed = [&] {
        cause = errno;
        return false;
    };
    const bool kept = kind == CopyKind::Kept;
    const auto newOnly = QIODevice::WriteOnly | QIODevice::NewOnly;
    bool ok = (in.isOpen() || in.open(QIODevice::ReadOnly) || failed()) &&
              ((kept ? out.open(newOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner)
                     : out.open(newOnly)) ||
               failed()) &&
              (in.seek(0) || failed());
    while (ok) {
        const QByteArray chunk = in.read(1 << 20);
        if (chunk.isEmpty()) {
            ok = in.atEnd() || failed();
            break;
        }
        ok = out.write(chunk) == chunk.size() || failed();
    }
    ok = ok && (out.flush() || failed()) && (!kept || takeModeOfOpen(in, out) || failed()) &&
         (!kept || ::fsync(out.handle()) == 0 || failed());
    const bool made = out.isOpen();
    out.close();
    if (!ok) {
        if (made) QFile::remove(to);
        if (osError) *osError = cause;
        setError(error, QStringLiteral("不能复制 %1 到 %2：%3")
                            .arg(source.isEmpty() ? in.fileName() : source, to,
                                 platform::osErrorText(cause)));
    }
    return ok;
}

// Removes one name; one that is gone already is fine.
bool removeName(const QString& path, QString* error) {
    if (::unlink(QFile::encodeName(path).constData()) == 0 || errno == ENOENT) return true;
    setError(error, QStringLiteral("不能删除 %1：%2").arg(path, platform::osErrorText(errno)));
    return false;
}

}  // namespace

QString journalMode(Connection& c) {
    return c.scalar(QStringLiteral("PRAGMA journal_mode")).toString().toLower();
}

PathLook lookAt(const QString& path, Links links) {
    struct stat st {};
    const QByteArray name = QFile::encodeName(path);
    const int rc =
        links == Links::Followed ? ::stat(name.constData(), &st) : ::lstat(name.constData(), &st);
    if (rc != 0) return {};
    if (!S_ISREG(st.st_mode)) return {PathKind::Other, 0};
    return {PathKind::File, qint64(st.st_size)};
}

QStringList companionFiles(const QString& path) {
    return {path + QStringLiteral("-wal"), path + QStringLiteral("-shm"),
            path + QStringLiteral("-journal")};
}

QStringList companionsWithContent(const QString& path) {
    QStringList found;
    for (const QString& c : {path + QStringLiteral("-wal"), path + QStringLiteral("-journal")}) {
        const PathLook look = lookAt(c);
        if (look.kind == PathKind::Other || (look.kind == PathKind::File && look.size > 0))
            found << c;
    }
    return found;
}

bool removeCompanions(const QString& path, QString* error) {
    for (const QString& c : companionFiles(path))
        if (!removeName(c, error)) return false;
    return true;
}

bool removeDatabaseFiles(const QString& path, QString* error) {
    return removeName(path, error) && removeCompanions(path, error);
}

bool copyDatabaseFiles(const QString& from, const QString& to, QString* error, QFile* held) {
    QStringList taken;
    for (const QString& p : QStringList{to} + companionFiles(to))
        if (QFileInfo::exists(p)) taken << p;
    if (!taken.isEmpty()) {
        setError(error, QStringLiteral("文件已存在，不会覆盖：%1").arg(taken.first()));
        return false;
    }
    QFile file(from);
    if (!streamCopy(held ? *held : file, to, CopyKind::Scratch, error, nullptr, from)) return false;
    // The log or journal goes along under the copy's name: SQLite finds it there.
    for (const QString& c : companionsWithContent(from)) {
        QFile companion(c);
        if (!streamCopy(companion, to + c.mid(from.size()), CopyKind::Scratch, error)) {
            removeDatabaseFiles(to);
            return false;
        }
    }
    return true;
}

bool copyOpenFile(QFile& from, const QString& to, const QString& source, QString* error) {
    return streamCopy(from, to, CopyKind::Scratch, error, nullptr, source);
}

bool copyHeldFile(QFile& held, const QString& to, QString* error, int* osError,
                  const QString& from) {
    return streamCopy(held, to, CopyKind::Kept, error, osError, from);
}

}  // namespace db
