#include "core/startup/left_log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <memory>

#include "core/compaction/open_file_check.h"
#include "core/data/station_setup.h"
#include "platform/db/connection.h"
#include "platform/db/database_files.h"
#include "platform/station_folder.h"

namespace core::startup {

namespace {

QString logOf(const QString& path) {
    return path + QStringLiteral("-wal");
}

enum class ReadBack { Whole, Broken, KeyRefused };

// Opens a scratch copy as the station would and reads every page and index:
// a log folded over pages it was not written for leaves rows out of order or
// missing from an index, which a page-only check does not see.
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
// folder, or beside the database when that is too small.
std::unique_ptr<QTemporaryDir> scratchCopy(const QString& path, QString* copy, QString* error) {
    const QString name = QFileInfo(path).fileName();
    for (const QString& place :
         {QDir::tempPath() + QStringLiteral("/orva-log-check-XXXXXX"),
          QFileInfo(path).absolutePath() + QStringLiteral("/.orva-log-check-XXXXXX")}) {
        auto dir = std::make_unique<QTemporaryDir>(place);
        if (!dir->isValid()) {
            *error = dir->errorString();
            continue;
        }
        *copy = dir->filePath(name);
        if (db::copyDatabaseFiles(path, *copy, error)) return dir;
    }
    return nullptr;
}

}  // namespace

LeftLogCheck checkLeftLog(const QString& databasePath, const QString& key) {
    LeftLogCheck r;
    const QFileInfo log(logOf(databasePath));
    if (!QFileInfo(databasePath).isFile() || !log.isFile() || log.size() == 0) return r;
    // A program that has the database open keeps its log sound; a copy taken
    // while it writes would not be.
    if (!processesHoldingFile(databasePath).isEmpty()) {
        r.verdict = LeftLog::InUse;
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
    // Closing the pair folded the log into the copy: the file alone is read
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
                          QDir::toNativeSeparators(logOf(databasePath));
    switch (check.verdict) {
        case LeftLog::Foreign:
            return QStringLiteral(
                       "数据库文件和它旁边的日志文件不是一对，程序没有打开数据库：\n%1\n\n"
                       "日志中的记录不是写给这个数据库文件的（数据库文件可能被换成了较早的副本）。"
                       "把日志并入会损坏数据库，所以两个文件都保持原样。\n"
                       "请把日志文件移出站点文件夹，或者放回与它成对的数据库文件，然后重新启动。")
                .arg(files);
        case LeftLog::Damaged:
            return QStringLiteral(
                       "数据库文件已损坏，程序没有打开它：\n%1\n\n"
                       "数据库文件无论单独还是和它旁边的日志文件合在一起，都读不完整。"
                       "两个文件都保持原样。\n请从备份恢复数据库。")
                .arg(files);
        case LeftLog::Unchecked:
            return QStringLiteral(
                       "无法检查数据库旁边的日志文件，程序没有打开数据库：\n%1\n\n%2\n\n"
                       "上次程序没有正常关闭，留下了这个日志。检查它需要一份临时副本，"
                       "但临时文件夹和站点文件夹都放不下（磁盘可能已满）。"
                       "两个文件都保持原样。请腾出磁盘空间后重新启动。")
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
