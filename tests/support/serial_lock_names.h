// Names a test plants at a serial port's lock name, in the lock folder Qt's
// serial port takes. The folder is shared by every user and program: a test
// plants only at the names of a pty of its own and removes only what it
// planted.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>

#include "platform/serial_lock_name.h"

namespace testsupport {

// The first of Qt's lock folders it can read and write, as Qt chooses; ""
// when there is none.
inline QString qtSerialLockFolder() {
    for (const QString& folder : platform::serialLockFolders()) {
        const QFileInfo f(folder);
        if (f.isDir() && f.isReadable() && f.isWritable()) return f.absoluteFilePath();
    }
    return {};
}

// The lock name of `device` there.
inline QString qtSerialLockPath(const QString& device) {
    return qtSerialLockFolder() + QLatin1Char('/') + platform::serialLockFileName(device);
}

// Whether nothing stands at any lock name of `device` in any of Qt's lock
// folders. A pty's number comes back to new ptys, and a program that ended
// without letting go of its lock leaves the lock file: a test that plants
// takes a pty whose names are free.
inline bool serialLockNamesFree(const QString& device) {
    for (const QString& folder : platform::serialLockFolders()) {
        const QString name = folder + QLatin1Char('/') + platform::serialLockFileName(device);
        for (const QString& n : {name, name + QLatin1String(".rmlock")}) {
            struct stat st {};
            if (::lstat(QFile::encodeName(n).constData(), &st) == 0) return false;
        }
    }
    return true;
}

// What a test planted; removed when it goes.
struct PlantedNames {
    QStringList paths;
    PlantedNames() = default;
    PlantedNames(const PlantedNames&) = delete;
    PlantedNames& operator=(const PlantedNames&) = delete;
    ~PlantedNames() {
        for (const QString& p : paths) ::unlink(QFile::encodeName(p).constData());
    }
    bool fifo(const QString& path) {
        paths << path;
        return ::mkfifo(QFile::encodeName(path).constData(), 0666) == 0;
    }
};

}  // namespace testsupport
