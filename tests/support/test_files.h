// Files the tests write: settings files and the like, and bytes no editor
// would write.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <QtGlobal>

namespace testsupport {

// Writes `bytes` to `name` in `dir`; the file's path, or "" when it cannot be
// written.
inline QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
    const QString path = dir.filePath(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) return {};
    return path;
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
