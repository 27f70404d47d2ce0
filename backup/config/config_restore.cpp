#include "backup/config/config_restore.h"

#include "backup/config/config_copy.h"
#include "backup/config/taken_config.h"
#include "backup/files/backup_folder.h"
#include "core/data/delivered_rows.h"
#include "platform/db/connection.h"

namespace backup::config {

namespace {

// The station's configuration file as a configuration backup makes it: the
// eight tables, the seven filled from `main`.
bool keepStationFile(db::Connection& main, const TakenConfig& taken, const QString& stationFile) {
    const QString fresh = taken.scratchPath(QStringLiteral("kept.mdb"));
    try {
        core::createConfigBackupFile(fresh);
        backupTables(main, *db::Connection::open(fresh, QString()));
    } catch (const db::DbError&) {
        return false;
    }
    QString error;
    return files::copyDatabaseOver(fresh, stationFile, QStringLiteral("配置文件"), &error);
}

}  // namespace

ConfigRestore restoreConfigFile(db::Connection& main, const QString& source,
                                const QString& stationFile,
                                const std::function<void()>& afterCheck) {
    ConfigRestore out;
    const TakenConfig taken(source);
    out.message = checkConfigFile(main, taken);
    if (!out.message.isEmpty()) return out;
    if (afterCheck) afterCheck();
    restoreTables(*taken.copy(), main);
    out.status = keepStationFile(main, taken, stationFile) ? ConfigRestore::Restored
                                                           : ConfigRestore::NotKept;
    return out;
}

}  // namespace backup::config
