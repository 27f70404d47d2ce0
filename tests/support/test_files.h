// Files the tests write: settings files and the like, and bytes no editor
// would write.
#pragma once

#include <unistd.h>
#include <QByteArray>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QtGlobal>
#include <cerrno>

namespace testsupport {

// Writes `bytes` to `name` in `dir`; the file's path, or "" when it cannot be
// written.
inline QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
    const QString path = dir.filePath(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) return {};
    return path;
}

// A file's bytes; empty when it cannot be read.
inline QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Writes `bytes` as the whole of the file `path`; false when it cannot.
inline bool writeBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Reads the descriptor `fd` (a pipe's end) to its end.
inline QByteArray drain(int fd) {
    QByteArray all;
    char buffer[4096];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) != 0;) {
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) break;
        all.append(buffer, int(n));
    }
    return all;
}

// The descriptors this process has open: a call that leaves one open adds a
// name.
inline QStringList openDescriptors() {
    return QDir(QStringLiteral("/proc/self/fd"))
        .entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// Every entry under `dir`, no link followed: a file with its bytes' digest,
// a link with its target. What a test compares to tell a folder untouched.
inline QStringList treeOf(const QString& dir) {
    QStringList all;
    QDirIterator it(dir, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info(path);
        QString line = path.mid(dir.size());
        if (info.isSymLink())
            line += QStringLiteral(" -> ") + info.symLinkTarget();
        else if (info.isFile())
            line +=
                QLatin1Char(' ') +
                QString::fromLatin1(
                    QCryptographicHash::hash(fileBytes(path), QCryptographicHash::Sha1).toHex());
        all << line;
    }
    all.sort();
    return all;
}

// As `head -c N /dev/urandom` gives them, but the same on every run (xorshift
// from a fixed seed).
inline QByteArray garbageBytes(int n, quint32 seed = 2463534242u) {
    QByteArray b(n, '\0');
    quint32 x = seed;
    for (int i = 0; i < n; ++i) {
        x ^= x << 13, x ^= x >> 17, x ^= x << 5;
        b[i] = static_cast<char>(x & 0xff);
    }
    return b;
}

}  // namespace testsupport
