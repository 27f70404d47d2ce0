// Bytes no editor would write, as `head -c N /dev/urandom` gives them, but
// the same on every run (xorshift from a fixed seed).
#pragma once

#include <QByteArray>
#include <QtGlobal>

namespace testsupport {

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
