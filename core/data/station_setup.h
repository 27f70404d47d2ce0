// The station's first start: a station folder that does not exist yet, or is
// empty, gets the delivered database; a folder that holds files but not its
// database is a start-up error, never quietly a new, empty depot (the keeper
// would lose sight of every storehouse and measurement).
#pragma once

#include <QString>

#include "core/data/delivered_rows.h"

namespace core {

// The main database's name; some code spells it "Graininfor.mdb", and the
// file is found without regard to letter case.
inline constexpr const char* kMainDatabaseName = "GrainInfor.mdb";

enum class StationSetup {
    DatabaseFound,    // the folder holds its database: nothing was changed
    DatabaseCreated,  // the folder was missing or empty: the delivered database is new
    DatabaseMissing,  // the folder holds other files but no database
    NotAFolder,       // the path names a file, or the database name is taken by a folder
    CreateFailed,     // the folder or the database could not be written
};

struct StationSetupResult {
    StationSetup status = StationSetup::CreateFailed;
    QString databasePath;   // the database, found or created (the expected path otherwise)
    QString message;        // for the keeper when status is an error
    QString folderAtFault;  // set when the error is the folder itself (no folder, not writable)
    // The file or folder an error is about, for its line on standard error.
    QString problemPath() const { return folderAtFault.isEmpty() ? databasePath : folderAtFault; }
    bool ok() const {
        return status == StationSetup::DatabaseFound || status == StationSetup::DatabaseCreated;
    }
};

// Why what bears the main database's name in `stationFolder` (found in any
// letter case) cannot be the database: a folder, or something else that is
// no plain file, with the way out, the box's text naming it on a line of its
// own. Empty for a file or nothing there. The start and every tool that opens
// a station's database say it so.
QString databaseNameTaken(const QString& stationFolder);

StationSetupResult prepareStationFolder(const QString& folder, const QString& key,
                                        const DeliveredOptions& options);
// With the password seeds of the settings.
StationSetupResult prepareStationFolder(const QString& folder, const QString& key);

}  // namespace core
