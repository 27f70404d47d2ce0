// The station's own files, which nothing the station writes at a name the
// keeper picks (a report's PDF, the diagnosis log, a print to file) may ever
// replace: the database and the backup companions beside it (cwsj.mdb,
// CwPz.mdb), the journal and logs of each, the copy a compaction makes beside
// the database, the settings file, and in the backup folder the copy a
// compaction keeps (with the part it is written as), the configuration copy
// and the month backups. A name is judged as the system takes it: its folders
// through links and ".." as they are met, a link in its last part followed
// (one whose target is not there by where the target would be made), one
// file by device and inode whatever its name, and in the station's two
// folders by name in any letter case, as the station finds its files there.
#pragma once

#include <QString>

namespace core::files {

// Where the station keeps its files.
struct StationPlaces {
    QString stationFolder;
    QString settingsFile;  // "" when there is none
    QString backupFolder;  // "" when there is none
};

// The places of platform::Settings.
StationPlaces stationPlaces();

// Why `what` ("报表", "诊断记录") may not be written at `path`: one line naming
// it and the station's file it would replace, nothing having been written;
// "" when it may.
QString stationFileAt(const QString& path, const QString& what, const StationPlaces& places);

}  // namespace core::files
