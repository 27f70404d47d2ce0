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
// The name written is judged as it was taken once (platform::BoundTarget):
// its open folder and entry name, and the file that was there; the write then
// asks again of the entry just before its rename (stationEntryCheck), so a
// station file linked or renamed into the name meanwhile is refused too.
#pragma once

#include <QString>

#include "platform/whole_file.h"

namespace core::files {

// Where the station keeps its files.
struct StationPlaces {
    QString stationFolder;
    QString settingsFile;  // "" when there is none
    QString backupFolder;  // "" when there is none
};

// The places of platform::Settings.
StationPlaces stationPlaces();

// Why `what` ("报表", "诊断记录") may not be written at `target`: one line
// naming it (as the keeper gave it) and the station's file it would replace,
// nothing having been written; "" when it may.
QString stationFileAt(const platform::BoundTarget& target, const QString& what,
                      const StationPlaces& places);

// The same judgement of the target's entry as it is just before the rename.
platform::EntryCheck stationEntryCheck(const QString& what, const StationPlaces& places);

}  // namespace core::files
