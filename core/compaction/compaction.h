// Compaction of the main database: its contents are exported into a fresh,
// keyed copy (GrainInforN.mdb beside it), the copy is checked and flushed to
// disk, and only then takes the database's place by an atomic rename. The
// keeper chooses first whether the old file is kept as the backup
// GrainInfor.mdb in the backup folder; the file stays free while the question
// waits. From the export to the rename the database is held by the compaction
// alone (an exclusive lock), so no other connection can commit into the file
// being replaced. The shared session and the report connection are closed for
// the run; the session is open again before any box of its end is shown,
// whatever happened, since a round goes on storing underneath that box.
#pragma once

#include <QString>
#include <functional>

#include "core/state/shared_state.h"

namespace core {

enum class CompactionOutcome {
    Compacted,   // the compacted file is in place (with or without a backup)
    Refused,     // another connection holds the database: nothing was changed
    Failed,      // an error was shown; the database file is untouched
    Unanswered,  // the station's stop ended the question: nothing was done
};

struct CompactionPlaces {
    QString stationFolder;  // holds GrainInfor.mdb (any letter case)
    QString key;            // the database key
    QString backupFolder;   // where OK keeps the old file
};

// The compacted copy written beside `database` (GrainInforN.mdb).
QString compactionCopyOf(const QString& database);

// Removes a compacted copy (and anything beside it) that a compaction killed
// midway left beside `database`: it is never the database, only as large.
// A link of that name goes too, whether or not its target is there (the name
// itself is looked at). Left alone while a program has it or its journal
// open (a compaction still running, a program writing it); the compaction
// then refuses to start, naming it. False with `error` set when it is there
// and cannot be removed.
bool removeLeftCompactionCopy(const QString& database, QString* error = nullptr);

// The old file's copy a compaction writes into the backup folder before it
// takes the backup's name (GrainInfor.mdb.part).
QString backupPartOf(const QString& backupFolder);

// Removes that copy when a compaction killed while it wrote it left it
// behind: as large as the database, and never the backup. A link of that
// name goes too, its target gone or not. Left alone while a program has it
// open (a compaction still running). False with `error` set (the file and the
// cause) when it is there and cannot be removed.
bool removeLeftBackupPart(const QString& backupFolder, QString* error = nullptr);

// The station's places from platform::Settings.
CompactionPlaces defaultCompactionPlaces();

// How the compaction tells a refusal or a failure: the windows'
// core::windows::tellFailure (the box, and the text as one line "orva: …" on
// standard error). The question and "压缩完毕" are plain boxes.
using TellFailure = std::function<void(const QString& text)>;

CompactionOutcome compactMainDatabase(const CompactionPlaces& places, SharedState& s,
                                      const TellFailure& tell);
CompactionOutcome compactMainDatabase(SharedState& s, const TellFailure& tell);

}  // namespace core
