#include "core/startup/database_check.h"

#include <QDir>
#include <QFileInfo>
#include <cstdio>

#include "core/compaction/compaction.h"
#include "core/data/station_setup.h"
#include "core/startup/left_log.h"
#include "core/startup/start_problem.h"
#include "core/state/shared_state.h"
#include "platform/db/connection.h"
#include "platform/db/db_failure.h"
#include "platform/db/recordset.h"
#include "platform/dialogs.h"
#include "platform/station_folder.h"

namespace core::startup {

bool versionMatches(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return false;
    bool ok = false;
    float f = 0;
    switch (v.typeId()) {
        case QMetaType::Float:
            f = v.toFloat();
            ok = true;
            break;
        case QMetaType::Double:
            f = static_cast<float>(v.toDouble());
            ok = true;
            break;
        case QMetaType::Int:
        case QMetaType::LongLong:
            f = static_cast<float>(v.toLongLong());
            ok = true;
            break;
        default:
            f = v.toString().trimmed().toFloat(&ok);
            break;
    }
    return ok && f == kExpectedVersion;
}

bool CheckDatabaseVersion(SharedState& s) {
    bool result = false;
    auto env = s.data.MainDataEnv;
    try {
        if (env && env->conn) {
            db::Recordset rs;
            rs.open("Version", env->conn, db::CursorType::Static);
            if (!rs.eof()) result = versionMatches(rs.field("Version"));
            rs.close();
        }
    } catch (const std::exception&) {
        result = false;
    }
    if (!result)
        tellStartProblem(env && env->conn ? env->conn->path() : QString(), kVersionMessage,
                         platform::MsgIcon::None);
    return result;
}

bool hasStoreNameRow(SharedState& s) {
    auto& rs = s.data.RsStoreName;
    return rs && rs->isOpen() && !(rs->bof() && rs->eof());
}

namespace {

// A copy a killed compaction left that cannot be removed keeps nothing from
// starting: one line for whoever reads standard error.
void tellLeftCopy(const QString& copy, const QString& error) {
    std::fprintf(stderr, "%s\n",
                 startProblemLine(
                     copy, QStringLiteral("上次压缩数据库没有完成，留下的副本无法删除：") + error)
                     .toUtf8()
                     .constData());
}

}  // namespace

QString openDatabaseAtStart(SharedState& s, const QString& stationFolder, const QString& key,
                            const QString& backupFolder) {
    const QString database =
        platform::findFileNoCase(stationFolder, QString::fromLatin1(kMainDatabaseName));
    bool leftCopiesLookedAt = false;  // once, though a changed log makes the open run again
    try {
        return openWithLeftLogCheck(stationFolder, key, [&] {
            if (!leftCopiesLookedAt) {
                leftCopiesLookedAt = true;
                QString error;
                if (!removeLeftCompactionCopy(database, &error))
                    tellLeftCopy(compactionCopyOf(database), error);
                if (!removeLeftBackupPart(backupFolder, &error))
                    tellLeftCopy(backupPartOf(backupFolder), error);
            }
            OpenDatabase(s.data, stationFolder, key);
        });
    } catch (const db::DbError& e) {
        return openFailureText(e, database);
    }
}

namespace {

// Files that are there but cannot serve: told as what they are, never as a
// missing or damaged database that the keeper would restore over a good one.
// (A file of no bytes is told so by db::failureText, as every tool tells it.)
QString fileProblemText(const db::DbError& e, const QString& databasePath) {
    const QFileInfo file(databasePath);
    // The file is there; what fails is the log left beside it, which must be
    // rolled back in this folder before the file can be read.
    if (e.kind() == db::ErrorKind::ReadOnly && !QFileInfo(file.absolutePath()).isWritable())
        return QStringLiteral(
                   "站点文件夹不能写入：\n%1\n\n"
                   "数据库文件 %2 还在，但上次程序没有正常关闭，它旁边留下了日志文件，"
                   "要在这个文件夹里写入才能打开数据库，所以程序无法打开数据库，"
                   "也无法保存检测数据。\n"
                   "请检查该文件夹的写入权限（或者它所在的磁盘是否以只读方式挂载），"
                   "然后重新启动。")
            .arg(QDir::toNativeSeparators(file.absolutePath()), file.fileName());
    return {};
}

}  // namespace

QString openFailureText(const db::DbError& e, const QString& databasePath) {
    if (const QString text = fileProblemText(e, databasePath); !text.isEmpty()) return text;
    const QString path = QDir::toNativeSeparators(databasePath);
    switch (e.kind()) {
        case db::ErrorKind::Missing:
            return QStringLiteral(
                       "找不到数据库文件：\n%1\n\n站点文件夹中没有数据库，程序无法启动。"
                       "请从备份恢复数据库，或在设置中选择正确的站点文件夹。")
                .arg(path);
        case db::ErrorKind::Locked:
            return QStringLiteral(
                       "数据库文件正被其他程序占用：\n%1\n\n"
                       "请关闭占用它的程序后重新启动。")
                .arg(path);
        case db::ErrorKind::WrongKey:
            return QStringLiteral(
                       "无法打开数据库文件：\n%1\n\n"
                       "设置中的数据库密钥不对，或者该文件不是本系统的数据库（可能已损坏）。")
                .arg(path);
        case db::ErrorKind::TableMissing:
            return QStringLiteral(
                       "%1：\n%2\n\n"
                       "请使用安装目录中的数据库转换程序，或从备份恢复数据库。")
                .arg(e.message(), path);
        case db::ErrorKind::Damaged:
        case db::ErrorKind::ReadOnly:
        case db::ErrorKind::DiskFull:
        case db::ErrorKind::NoAccess:
            return db::failureText(e);
        case db::ErrorKind::RowChanged:  // no row is written at the start
        case db::ErrorKind::Other:
            break;
    }
    // The message names the cause, and the file unless it has none.
    if (e.message().contains(path))
        return QStringLiteral("无法打开数据库文件：\n%1").arg(e.message());
    return QStringLiteral("无法打开数据库文件：\n%1\n\n%2").arg(path, e.message());
}

QString missingStoreNameText() {
    return QStringLiteral(
        "数据库中没有库名（StoreName 表为空），程序无法启动。\n"
        "请从备份恢复数据库，或与系统维护人员联系。");
}

QString notWritableText(SharedState& s, const QString& databasePath) {
    const auto env = s.data.MainDataEnv;
    const bool fileReadOnly = env && env->conn && env->conn->readOnly();
    const QFileInfo file(databasePath);
    const QString folder = file.absolutePath();
    // The folder first: a read-only mount makes the file read-only too.
    if (!QFileInfo(folder).isWritable())
        return QStringLiteral(
                   "站点文件夹不能写入：\n%1\n\n"
                   "数据库文件 %2 可以查看，但每次写入都要在这个文件夹里建立它的日志文件，"
                   "所以检测数据和设置都无法保存。\n"
                   "请检查该文件夹的写入权限（或者它所在的磁盘是否以只读方式挂载），"
                   "然后重新启动。")
            .arg(QDir::toNativeSeparators(folder), file.fileName());
    if (fileReadOnly || !file.isWritable())
        return QStringLiteral(
                   "数据库不能写入：\n%1\n\n"
                   "该文件是只读的，检测数据和设置都无法保存。"
                   "请检查它的写入权限后重新启动。")
            .arg(QDir::toNativeSeparators(file.absoluteFilePath()));
    return {};
}

}  // namespace core::startup
