/*
 * Decides what a station folder needs at start. prepareStationFolder finds the main database in
 * any letter case, refuses a folder that holds other files, or creates the delivered database and
 * its companion files in a missing or empty folder. It returns a StationSetupResult whose status,
 * path and message the caller shows. databaseNameTaken supplies the text when the name is held by
 * something that is no plain file. Only a DbError from creation is caught; it becomes
 * CreateFailed.
 */
#include "core/data/station_setup.h"

#include <QDir>
#include <QFileInfo>

#include "platform/db/db_failure.h"
#include "platform/station_folder.h"

namespace core {

QString databaseNameTaken(const QString& stationFolder) {
    const QFileInfo db(
        platform::findFileNoCase(stationFolder, QString::fromLatin1(kMainDatabaseName)));
    // Nothing under the name, or a plain file, means no objection: the text is empty.
    if (!db.exists() || db.isFile()) return {};
    return (db.isDir() ? QStringLiteral("数据库名被文件夹占用：\n%1\n\n"
                                        "请把这个文件夹移出站点文件夹或者改名，然后重新启动。")
                       : QStringLiteral("数据库名被占用，它不是普通文件：\n%1\n\n"
                                        "请把它移出站点文件夹或者改名，然后重新启动。"))
        .arg(QDir::toNativeSeparators(db.absoluteFilePath()));
}

StationSetupResult prepareStationFolder(const QString& folder, const QString& key,
                                        const DeliveredOptions& options) {
    StationSetupResult r;
    const QFileInfo dirInfo(folder);
    const QString dir = dirInfo.absoluteFilePath();
    // The expected path is set first, so every error result still names where the database would
    // be.
    r.databasePath = QDir(dir).filePath(QString::fromLatin1(kMainDatabaseName));

    // Each message names its file on a line of its own, as the box shows it;
    // the line on standard error names it once, first.
    if (dirInfo.exists() && !dirInfo.isDir()) {
        r.status = StationSetup::NotAFolder;
        r.folderAtFault = dir;
        r.message = QStringLiteral("站点路径不是文件夹：\n%1").arg(QDir::toNativeSeparators(dir));
        return r;
    }
    if (dirInfo.exists()) {
        const QString found = platform::findFileNoCase(dir, QString::fromLatin1(kMainDatabaseName));
        const QFileInfo db(found);
        if (db.exists()) {
            // The found path replaces the expected one and keeps the letter case it has on disk.
            r.databasePath = db.absoluteFilePath();
            // Something under the name that is no plain file gives NotAFolder with
            // databaseNameTaken's text; folderAtFault stays empty, so problemPath names the
            // database path.
            if (const QString taken = databaseNameTaken(dir); !taken.isEmpty()) {
                r.status = StationSetup::NotAFolder;
                r.message = taken;
                return r;
            }
            r.status = StationSetup::DatabaseFound;
            return r;
        }
        // Hidden files count too: a folder is empty only when nothing is in it.
        const bool empty =
            QDir(dir)
                .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)
                .isEmpty();
        if (!empty) {
            r.status = StationSetup::DatabaseMissing;
            r.message =
                QStringLiteral("站点文件夹 %1 中没有数据库文件 %2").arg(dir, kMainDatabaseName);
            return r;
        }
    }
    // The folder that is to hold the new database, or the nearest one there
    // is on its way, must take files.
    QString place = dir;
    // Walks up from a missing folder to its nearest existing ancestor; at the root, absolutePath
    // equals the path and the loop stops. Example: for /data/new/station with only /data present,
    // place becomes /data.
    while (!QFileInfo(place).exists() && QFileInfo(place).absolutePath() != place)
        place = QFileInfo(place).absolutePath();
    if (!QFileInfo(place).isWritable()) {
        r.status = StationSetup::CreateFailed;
        r.folderAtFault = dir;
        r.message = QStringLiteral(
                        "站点文件夹不能写入，无法创建数据库：\n%1\n\n"
                        "程序第一次在这里启动，要在其中建立数据库文件 %2，"
                        "但当前用户不能在 %3 里写入（或者它所在的磁盘以只读方式挂载）。\n"
                        "请检查该文件夹的写入权限，或在设置中选择另一个站点文件夹，然后重新启动。")
                        .arg(QDir::toNativeSeparators(dir), QString::fromLatin1(kMainDatabaseName),
                             QDir::toNativeSeparators(place));
        return r;
    }
    try {
        // The companion files are made only after the database is created, and a DbError from
        // either step is reported with the database path.
        createDeliveredDatabase(r.databasePath, key, options);
        createCompanionFiles(dir);
    } catch (const db::DbError& e) {
        r.status = StationSetup::CreateFailed;
        r.message = QStringLiteral("无法创建数据库：\n%1\n\n%2")
                        .arg(QDir::toNativeSeparators(r.databasePath), db::failureText(e));
        return r;
    }
    r.status = StationSetup::DatabaseCreated;
    return r;
}

StationSetupResult prepareStationFolder(const QString& folder, const QString& key) {
    DeliveredOptions o;
    // Only the password seeds differ from the three-argument form: they are read from the
    // settings.
    o.passwords = passwordSeedsFromSettings();
    return prepareStationFolder(folder, key, o);
}

}  // namespace core
