#include "core/startup/left_log.h"

#include <signal.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cerrno>
#include <memory>

#include "core/compaction/open_file_check.h"
#include "core/data/station_setup.h"
#include "platform/db/connection.h"
#include "platform/db/database_files.h"
#include "platform/station_folder.h"

namespace core::startup {

namespace {

// Scratch folders are named with the id of the process that made them, so a
// later check can tell the leftovers of a killed check (a copy as large as
// the database) from the folder of a check still running.
const QString kScratchPrefix = QStringLiteral("orva-log-check-");

bool processAlive(qint64 pid) {
    return pid > 0 && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM);
}

// Removes the scratch folders in `folder` whose process is gone.
void removeLeftScratch(const QString& folder, const QString& prefix) {
    const QDir dir(folder);
    const QStringList names = dir.entryList({prefix + QLatin1Char('*')},
                                            QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString& name : names) {
        bool isPid = false;
        const qint64 pid =
            name.mid(prefix.size()).section(QLatin1Char('-'), 0, 0).toLongLong(&isPid);
        if (isPid && processAlive(pid)) continue;
        QDir(dir.filePath(name)).removeRecursively();
    }
}

// The size in bytes of the file a rollback journal was written for: its
// header holds the file's pages when the transaction began and the page
// size (big-endian, after the magic, the record count and the nonce). -1
// when the header does not read.
qint64 journalBaseSize(const QString& journal) {
    QFile f(journal);
    if (!f.open(QIODevice::ReadOnly)) return -1;
    const QByteArray h = f.read(28);
    if (h.size() < 28) return -1;
    const auto word = [&h](int at) {
        return (quint32(quint8(h[at])) << 24) | (quint32(quint8(h[at + 1])) << 16) |
               (quint32(quint8(h[at + 2])) << 8) | quint32(quint8(h[at + 3]));
    };
    return qint64(word(16)) * qint64(word(24));
}

// A station file never shrinks while it is written (free pages are kept for
// reuse; only a vacuum, which the station never runs on it, gives them back):
// a file smaller than the one a journal was written for is another file, as
// an older copy put back is. Rolled back into it, the journal may even read
// back whole while its pages lie past the copy's end.
bool smallerThanItsJournalsFile(const QString& databasePath, const QString& journal) {
    if (!journal.endsWith(QLatin1String("-journal"))) return false;
    const qint64 base = journalBaseSize(journal);
    return base > 0 && QFileInfo(databasePath).size() < base;
}

enum class ReadBack { Whole, Broken, KeyRefused };

// Opens a scratch copy as the station would and reads every page and index:
// a log applied to pages it was not written for leaves rows out of order or
// missing from an index, which a page-only check does not see. The open
// itself rolls a journal back or folds a log in, on the copy.
ReadBack readBack(const QString& path, const QString& key) {
    try {
        auto c = db::Connection::open(path, key);
        const QString result = c->scalar(QStringLiteral("PRAGMA integrity_check(1)")).toString();
        return result == QLatin1String("ok") ? ReadBack::Whole : ReadBack::Broken;
    } catch (const db::DbError& e) {
        return e.kind() == db::ErrorKind::WrongKey ? ReadBack::KeyRefused : ReadBack::Broken;
    }
}

// A scratch folder that holds a copy of the file and its log: the temporary
// folder, or beside the database when that cannot take it.
std::unique_ptr<QTemporaryDir> scratchCopy(const QString& path, QString* copy, QString* error) {
    const QString name = QFileInfo(path).fileName();
    const QString own =
        kScratchPrefix + QString::number(QCoreApplication::applicationPid()) + "-XXXXXX";
    for (const QString& place : {QDir::tempPath() + QLatin1Char('/') + own,
                                 QFileInfo(path).absolutePath() + QStringLiteral("/.") + own}) {
        auto dir = std::make_unique<QTemporaryDir>(place);
        if (!dir->isValid()) {
            *error =
                QStringLiteral("%1: %2").arg(QFileInfo(place).absolutePath(), dir->errorString());
            continue;
        }
        *copy = dir->filePath(name);
        if (db::copyDatabaseFiles(path, *copy, error)) return dir;
    }
    return nullptr;
}

}  // namespace

QString leftLogOf(const QString& databasePath) {
    const QString wal = databasePath + QStringLiteral("-wal");
    if (QFileInfo(wal).isFile() && QFileInfo(wal).size() > 0) return wal;
    // A journal whose header is zeroed or cut off is no longer hot: SQLite
    // leaves the file alone.
    const QString journal = databasePath + QStringLiteral("-journal");
    QFile f(journal);
    if (!QFileInfo(journal).isFile() || QFileInfo(journal).size() == 0) return {};
    if (!f.open(QIODevice::ReadOnly)) return journal;  // not readable: told by the check
    const QByteArray head = f.read(1);
    return head.size() == 1 && head.at(0) != 0 ? journal : QString();
}

LeftLogCheck checkLeftLog(const QString& databasePath, const QString& key) {
    removeLeftScratch(QDir::tempPath(), kScratchPrefix);
    removeLeftScratch(QFileInfo(databasePath).absolutePath(), QLatin1Char('.') + kScratchPrefix);
    LeftLogCheck r;
    if (!QFileInfo(databasePath).isFile()) return r;
    r.log = leftLogOf(databasePath);
    if (r.log.isEmpty()) return r;
    // A program that has the database open keeps its log sound; a copy taken
    // while it writes would not be.
    if (!processesHoldingFile(databasePath).isEmpty()) {
        r.verdict = LeftLog::InUse;
        return r;
    }
    for (const QString& file : {databasePath, r.log}) {
        if (!QFileInfo(file).isReadable()) {
            r.verdict = LeftLog::NoAccess;
            r.detail = file;
            return r;
        }
    }
    if (smallerThanItsJournalsFile(databasePath, r.log)) {
        r.verdict = LeftLog::Foreign;
        return r;
    }
    QString copy;
    const auto scratch = scratchCopy(databasePath, &copy, &r.detail);
    if (!scratch) {
        r.verdict = LeftLog::Unchecked;
        return r;
    }
    if (readBack(copy, key) == ReadBack::Whole) {
        r.verdict = LeftLog::Fits;
        return r;
    }
    // Opening the pair applied the log to the copy: the file alone is read
    // from a fresh copy.
    if (!db::removeDatabaseFiles(copy, &r.detail) || !QFile::copy(databasePath, copy)) {
        if (r.detail.isEmpty())
            r.detail = QStringLiteral("不能复制 %1 到 %2").arg(databasePath, copy);
        r.verdict = LeftLog::Unchecked;
        return r;
    }
    switch (readBack(copy, key)) {
        case ReadBack::Whole:
            r.verdict = LeftLog::Foreign;
            break;
        case ReadBack::KeyRefused:
            r.verdict = LeftLog::Unreadable;
            break;
        case ReadBack::Broken:
            r.verdict = LeftLog::Damaged;
            break;
    }
    return r;
}

QString leftLogRefusal(const LeftLogCheck& check, const QString& databasePath) {
    const QString files = QDir::toNativeSeparators(databasePath) + QLatin1Char('\n') +
                          QDir::toNativeSeparators(check.log);
    switch (check.verdict) {
        case LeftLog::Foreign:
            return QStringLiteral(
                       "数据库文件和它旁边的日志文件不是一对，程序没有打开数据库：\n%1\n\n"
                       "日志中的记录不是写给这个数据库文件的（数据库文件可能被换成了较早的副本）。"
                       "把日志用到它上面会损坏数据库，所以两个文件都保持原样。\n"
                       "请把日志文件移出站点文件夹，或者放回与它成对的数据库文件，然后重新启动。")
                .arg(files);
        case LeftLog::Damaged:
            return QStringLiteral(
                       "数据库文件已损坏，程序没有打开它：\n%1\n\n"
                       "数据库文件无论单独还是和它旁边的日志文件合在一起，都读不完整。"
                       "两个文件都保持原样。\n请从备份恢复数据库。")
                .arg(files);
        case LeftLog::NoAccess:
            return QStringLiteral(
                       "没有读取权限，程序没有打开数据库：\n%1\n\n"
                       "上次程序没有正常关闭，数据库旁边留下了日志文件。"
                       "打开数据库之前要检查这两个文件，但当前用户不能读取 %2。"
                       "两个文件都保持原样。\n"
                       "请检查它的权限（所有者和读写权限），然后重新启动。")
                .arg(files, QDir::toNativeSeparators(check.detail));
        case LeftLog::Unchecked:
            return QStringLiteral(
                       "无法检查数据库旁边的日志文件，程序没有打开数据库：\n%1\n\n%2\n\n"
                       "上次程序没有正常关闭，留下了这个日志。检查它需要一份临时副本，"
                       "但临时文件夹和站点文件夹都不能存放这份副本。两个文件都保持原样。\n"
                       "请腾出磁盘空间，或检查这两个文件夹的写入权限，然后重新启动。")
                .arg(files, check.detail);
        case LeftLog::None:
        case LeftLog::InUse:
        case LeftLog::Fits:
        case LeftLog::Unreadable:
            break;
    }
    return {};
}

QString leftLogRefusalIn(const QString& stationFolder, const QString& key) {
    const QString path =
        platform::findFileNoCase(stationFolder, QString::fromLatin1(kMainDatabaseName));
    return leftLogRefusal(checkLeftLog(path, key), path);
}

}  // namespace core::startup
