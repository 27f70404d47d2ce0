/*
 * Restores the configuration from a handed-in copy. The copy is read once, bounded by
 * maxConfigFileBytes, and checked; its rows then replace the main tables. The station's
 * configuration file is rebuilt from those restored tables in the scratch folder and written over
 * the station's own file. The main tables therefore change before the file is written, which is
 * why NotKept can follow a successful restore.
 */
#include "backup/config/config_restore.h"

#include "backup/config/config_copy.h"
#include "backup/config/config_limits.h"
#include "backup/config/taken_config.h"
#include "backup/config/taken_rows.h"
#include "backup/files/backup_folder.h"
#include "core/data/delivered_rows.h"
#include "platform/db/connection.h"
#include "platform/db/db_failure.h"

namespace backup::config {

namespace {

// The station's configuration file as a configuration backup makes it: the
// eight tables, the seven filled from `main`. False with `error` set when it
// cannot be made or written.
bool keepStationFile(db::Connection& main, const TakenConfig& taken, const QString& stationFile,
                     QString* error) {
    // A name distinct from the taken copy, which is kConfigFileName in the same folder, so the
    // checked copy is left untouched.
    const QString fresh = taken.scratchPath(QStringLiteral("kept.mdb"));
    try {
        core::createConfigBackupFile(fresh);
        backupTables(main, *db::Connection::open(fresh, QString()));
    } catch (const db::DbError& e) {
        *error = db::failureText(e);
        return false;
    }
    // A failure here leaves the main tables already restored; the caller reports NotKept with this
    // error.
    return files::copyDatabaseOver(fresh, stationFile, QStringLiteral("配置文件"), error);
}

}  // namespace

ConfigRestore restoreConfigFile(db::Connection& main, const QString& source,
                                const QString& stationFile,
                                const std::function<void()>& afterCheck) {
    ConfigRestore out;
    const TakenConfig taken(source, maxConfigFileBytes(main));
    ConfigRows rows;
    // On success `rows` holds each value converted to its main column's type, ready to write as
    // is.
    out.message = checkConfigFile(main, taken, &rows);
    if (!out.message.isEmpty()) return out;
    if (afterCheck) afterCheck();
    // Must run before keepStationFile, which builds the station file from these restored tables.
    writeConfigRows(rows, main);
    out.status = keepStationFile(main, taken, stationFile, &out.message) ? ConfigRestore::Restored
                                                                         : ConfigRestore::NotKept;
    return out;
}

}  // namespace backup::config
