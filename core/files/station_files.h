// The station's own files, which nothing the station writes at a name the
// keeper picks (a report's PDF, the diagnosis log, a print to file) may ever
// replace: the database and the backup companions beside it (cwsj.mdb,
// CwPz.mdb), the journal and logs of each, the copy a compaction makes beside
// the database, every other file the station keeps in its folder (its
// pictures and any picture's name, smart.ini, Cwsj.Lis, PHON.DAT,
// jcreport.txt, kvt4.bak, help.html, and anything in its folders of address
// and layout files), the settings file, and in the backup folder the copy a
// compaction keeps (with the part it is written as), the configuration copy
// and the month backups. A new file of another name in the station folder
// (the diagnosis log's) is not one of them. A name is judged where the
// writer takes it: its folders through links and ".." as they are met, a
// link in its last part followed where the writer follows it (one whose
// target is not there by where the target would be made), one file by
// device and inode whatever its name, and in the station's two folders by
// name in any letter case where the station finds its files in any case
// (Cwsj.Lis, kvt4.bak and the address and layout files only as spelled).
// The name written is judged as it was taken once (platform::BoundTarget):
// its open folder and entry name, and the file that was there; the write then
// asks again of the entry just before its rename (stationEntryCheck), so a
// station file linked or renamed into the name meanwhile is refused too, and
// so is one moved away from its own name: the station's files are also known
// by device and inode as they were when the places were taken.
//
// A name the station makes itself (platform::OwnName) replaces the entry it
// was taken at, which may be one of the station's files by name (the month's
// own backup, the configuration copy, the station's CwPz.mdb): that entry is
// excused as long as it is still what was found there, whatever it was (a
// link there is replaced, never followed). Every other station file, and one
// linked, renamed or exchanged into the name meanwhile, is refused.
#pragma once

#include <sys/types.h>

#include <QString>
#include <vector>

#include "platform/whole_file.h"

namespace core::files {

// One of the station's files as it was found: by device and inode.
struct KnownFile {
    QString path;  // where it was
    QString what;  // what it is to the keeper
    dev_t dev = 0;
    ino_t ino = 0;
};

// Where the station keeps its files.
struct StationPlaces {
    QString stationFolder;
    QString settingsFile;  // "" when there is none
    QString backupFolder;  // "" when there is none
    // The station's files there as found when the places were taken.
    std::vector<KnownFile> known;
};

// The places of platform::Settings, their files known as they are now.
StationPlaces stationPlaces();
// These places, their files known as they are now.
StationPlaces stationPlaces(const QString& stationFolder, const QString& settingsFile,
                            const QString& backupFolder);

// Why `what` ("报表", "诊断记录") may not be written at `target`: one line
// naming it (as the keeper gave it) and the station's file it would replace,
// nothing having been written; "" when it may.
QString stationFileAt(const platform::BoundTarget& target, const QString& what,
                      const StationPlaces& places);

// The same judgement of the target's entry as it is just before the rename:
// the station's files are found first, then the entry is looked at.
platform::EntryCheck stationEntryCheck(const QString& what, const StationPlaces& places);

}  // namespace core::files
