#include "platform/db/database_files.h"

#include <QFile>
#include <QFileInfo>

#include "platform/db/connection.h"

namespace db {

namespace {

void setError(QString* error, const QString& text) {
    if (error) *error = text;
}

}  // namespace

QString journalMode(Connection& c) {
    return c.scalar(QStringLiteral("PRAGMA journal_mode")).toString().toLower();
}

QStringList companionFiles(const QString& path) {
    return {path + QStringLiteral("-wal"), path + QStringLiteral("-shm"),
            path + QStringLiteral("-journal")};
}

QStringList companionsWithContent(const QString& path) {
    QStringList found;
    for (const QString& c : {path + QStringLiteral("-wal"), path + QStringLiteral("-journal")}) {
        const QFileInfo f(c);
        if (f.exists() && (!f.isFile() || f.size() > 0)) found << c;
    }
    return found;
}

bool removeCompanions(const QString& path, QString* error) {
    for (const QString& c : companionFiles(path)) {
        if (!QFileInfo(c).exists() && !QFileInfo(c).isSymLink()) continue;
        if (!QFile::remove(c)) {
            setError(error, QStringLiteral("不能删除 %1").arg(c));
            return false;
        }
    }
    return true;
}

bool removeDatabaseFiles(const QString& path, QString* error) {
    if (QFileInfo::exists(path) && !QFile::remove(path)) {
        setError(error, QStringLiteral("不能删除 %1").arg(path));
        return false;
    }
    return removeCompanions(path, error);
}

bool copyDatabaseFiles(const QString& from, const QString& to, QString* error) {
    QStringList taken;
    for (const QString& p : QStringList{to} + companionFiles(to))
        if (QFileInfo::exists(p)) taken << p;
    if (!taken.isEmpty()) {
        setError(error, QStringLiteral("文件已存在，不会覆盖: %1").arg(taken.first()));
        return false;
    }
    const QString fromLog = from + QStringLiteral("-wal");
    bool ok = QFile::copy(from, to);
    if (ok && QFileInfo(fromLog).isFile() && QFileInfo(fromLog).size() > 0)
        ok = QFile::copy(fromLog, to + QStringLiteral("-wal"));
    if (!ok) {
        removeDatabaseFiles(to);
        setError(error, QStringLiteral("不能复制 %1 到 %2").arg(from, to));
    }
    return ok;
}

}  // namespace db
