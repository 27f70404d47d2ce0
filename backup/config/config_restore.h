// The configuration restore, from the copy handed in through the backup
// folder to the station: its main tables and its own configuration file.
#pragma once

#include <QString>
#include <functional>

namespace db {
class Connection;
}

namespace backup::config {

struct ConfigRestore {
    enum Status {
        Refused,   // the copy failed its check: nothing changed
        Restored,  // the tables and the station's configuration file
        NotKept,   // the tables, but not the station's configuration file
    } status = Refused;
    QString message;  // Refused: the check's message, naming the file; NotKept: why not
};

// Takes `source` once (TakenConfig: refused unread when it is larger than
// maxConfigFileBytes) and checks the copy (checkConfigFile).
// A copy that passes replaces main's seven tables in one transaction
// (restoreTables: a failure rolls back and throws), and `stationFile` is
// then made anew from the tables as restored, in the scratch folder, and
// written through the station's writer (files::copyDatabaseOver): the file
// handed in never lands in the station. `afterCheck` runs between the check
// and the restore (where a test changes the handed-in file).
ConfigRestore restoreConfigFile(db::Connection& main, const QString& source,
                                const QString& stationFile,
                                const std::function<void()>& afterCheck = {});

}  // namespace backup::config
