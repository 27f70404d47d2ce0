// Sample station folders: the small demo depot that the station starts on
// out of the box, and the large station the benchmarks open. A station
// folder here is FOLDER/orva.ini (the settings) plus FOLDER/station/ (the
// database and the pictures).
#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include "core/data/station_limits.h"
#include "platform/security/password_hash.h"
#include "tools/demo/house_rows.h"
#include "tools/demo/readings.h"

namespace db {
class Connection;
}

namespace demo {

struct StationOptions {
    QString depotName = QStringLiteral("示范粮库");
    QDate lastDay = QDate::currentDate().addDays(-1);  // measured up to this day
    int days = 35;                                     // this many daily rounds
    // The demo depot's history before the daily rounds: a weekly round back
    // through this many months, one whole month of them missing (0: none).
    int historyMonths = 12;
    bool force = false;  // replace the orva.ini and station/ of an earlier sample
    quint64 seed = 20240601;
    // Work factor of the password digests (tests lower it).
    int passwordIterations = platform::security::kDefaultIterations;
};

// The demo depot: six storehouses on three extension units, one of them a silo.
QList<HouseSpec> demoHouses();
// The dead sensor of the demo's 5号筒仓 (point index: cable 7, top layer).
inline constexpr int kDeadSiloSensor = 6 * 8;

// `count` flat storehouses, five to an extension unit (≤ 512 points each).
QList<HouseSpec> bigStationHouses(int count);
// The large station's silo after them, on a unit of its own: 32 cables × 7
// points (224), six rings. A station whose storehouses fill every unit (156
// to kMaxBigStationHouses) has none.
inline constexpr int kMaxBigStationHouses = 160;
HouseSpec bigStationSilo(int count);

// Places every unit's splitters on its two lines so that initialising the
// unit is accepted: whole storehouses, in ascending number, on the main line
// while their serials fit it, the rest on the secondary line. Throws
// std::runtime_error when a unit's serials do not fit both lines.
void assignSplitterLines(QList<HouseSpec>& houses);

// Writes FOLDER/orva.ini, the keeper's alone (it holds the key): the station
// folder "station", the key the database was written with (the settings'
// key), port 1 on "station/ttyHOST" (a link to the simulator's
// pseudo-terminal) and the backup folder "backup".
void writeStationIni(const QString& folder);
// Its bytes, read back as the station will read them (through a memory file
// of this process's, /proc/self/fd); throws std::runtime_error naming the
// file and the cause when they cannot be, which a run checks before its
// long work.
QByteArray stationIniBytes(const QString& folder);

// The plan picture (named after the depot), the welcome and the view
// background pictures; fills in the houses' plan positions.
void writeStationPictures(const QString& stationDir, const QString& depotName,
                          QList<HouseSpec>& houses);

// One measurement per storehouse and day from `first` to `last`, as the
// station's daily round at ten o'clock stores them. One prepared statement,
// in the caller's transaction. Returns the rows written.
qint64 writeMeasurements(db::Connection& c, const QList<HouseSpec>& houses,
                         const ReadingModel& model, QDate first, QDate last,
                         const QString& operatorName);

// The same rounds on the given days only, each starting at `start`.
qint64 writeMeasurements(db::Connection& c, const QList<HouseSpec>& houses,
                         const ReadingModel& model, const QList<QDate>& days, QTime start,
                         const QString& operatorName);

// The demo's history before the daily rounds from `firstDaily` to `lastDay`:
// the weekly days back through `months` months, the month three before
// `lastDay`'s left out.
QList<QDate> weeklyHistoryDays(QDate firstDaily, QDate lastDay, int months);
// The month left out of that history.
QDate historyGapMonth(QDate lastDay);

// Whether a new sample can be written into `folder` as it is: a missing
// folder or an empty one takes it; anything else is somebody's data (an
// earlier sample is only replaced with `force`).
enum class SampleFolder { Free, NotAFolder, NotEmpty };
SampleFolder sampleFolder(const QString& folder);

// Why no sample may be written into or run from `folder`, a whole message:
// it is there and someone else could change what it holds (another user's,
// or one others may write, a sticky shared folder too: platform/owner_only.h)
// and so choose the programs the station runs and where it writes. "" when
// it is not there or nobody but this user (or root) can.
QString foreignFolder(const QString& folder);

// Writes a whole station folder, its orva.ini last; throws
// std::runtime_error (db::DbError included) with a message for the keeper.
// The settings file and the database files are the keeper's alone; a
// leftover of a run killed while it wrote orva.ini goes with `force`.
// Refuses a foreign folder, and one that is not empty unless `force` is set
// and it holds an earlier sample (orva.ini, or the mark in station/ of one
// whose writing stopped midway) all of whose station/ this user may take
// away.
void writeDemoStation(const QString& folder, const StationOptions& options);
void writeBigStation(const QString& folder, int houses, int years, const StationOptions& options);

}  // namespace demo
