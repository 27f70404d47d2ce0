#include "platform/db/database_files.h"

#include <unistd.h>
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
    // The log or journal goes along under the copy's name: SQLite finds it there.
    QList<std::pair<QString, QString>> copies{{from, to}};
    for (const QString& c : companionsWithContent(from))
        copies.append({c, to + c.mid(from.size())});
    for (const auto& [source, target] : copies) {
        QFile in(source);
        if (!in.copy(target)) {
            removeDatabaseFiles(to);
            setError(error,
                     QStringLiteral("不能复制 %1 到 %2: %3").arg(source, target, in.errorString()));
            return false;
        }
    }
    return true;
}

bool copyHeldFile(QFile& held, const QString& to, QString* error) {
    QFile out(to);
    if ((!held.isOpen() && !held.open(QIODevice::ReadOnly)) ||
        !out.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        setError(error, QStringLiteral("不能复制 %1 到 %2: %3")
                            .arg(held.fileName(), to,
                                 held.isOpen() ? out.errorString() : held.errorString()));
        return false;
    }
    bool ok = held.seek(0);
    while (ok) {
        const QByteArray chunk = held.read(1 << 20);
        if (chunk.isEmpty()) {
            ok = held.atEnd();
            break;
        }
        ok = out.write(chunk) == chunk.size();
    }
    ok = ok && out.flush() && ::fsync(out.handle()) == 0;
    const QString cause = held.error() != QFile::NoError ? held.errorString() : out.errorString();
    out.close();
    if (!ok) {
        QFile::remove(to);
        setError(error, QStringLiteral("不能复制 %1 到 %2: %3").arg(held.fileName(), to, cause));
    }
    return ok;
}

}  // namespace db
