// A real SQLCipher station in a temporary folder, built by code.
//
//   Station st;                      // the delivered database (keyed, with its
//                                    // settings row); the program's settings
//                                    // point at the folder while it lives
//   Station st(Station::kSchemaOnly);  // the bare main schema, a depot name
//                                      // and the version row; settings untouched
//
// Storehouses come three ways: addStorehouse() writes the rows a test spells
// out; addHouse(HouseSpec) writes them as the layout editor does;
// addHouse(no, name, unit) + setSplitter() give a storehouse the test's own
// splitters and sensor serials.
#pragma once

#include <sys/types.h>

#include <QTemporaryDir>
#include <QVariantList>
#include <QVariantMap>
#include <array>
#include <memory>

#include "core/state/shared_state.h"
#include "platform/db/connection.h"
#include "tools/demo/house_rows.h"

namespace testsupport {

inline const QString kKey = QStringLiteral("5807");

// The rows of one storehouse, spelled out (schema-only stations).
struct Storehouse {
    int number = 1;
    QString name;
    int unit = 1;
    int rows = 3, cols = 4, layers = 4, splitters = 2;
    int kind = 0;  // 0 flat, 1 silo
    bool wenSWz = true;
    int cableDirection = 2;
    bool baoJinSZ = true;
    std::array<int, 5> alarm{20, 25, 30, 20, 12};
};

class Station {
public:
    enum Contents { kDelivered, kSchemaOnly };
    explicit Station(Contents contents = kDelivered);
    ~Station();
    Station(const Station&) = delete;
    Station& operator=(const Station&) = delete;

    QString folder() const { return dir_.path(); }
    QString databasePath() const;

    // The test's own connection, beside any session (keying one is slow on
    // purpose, so it is opened once).
    std::shared_ptr<db::Connection> connect();
    db::Connection& conn() { return *connect(); }
    void exec(const QString& sql, const QVariantList& params = {});
    // Inserts the named columns into `table`.
    void insert(const QString& table, const QVariantMap& values);
    // Closes the test's own connection.
    void release() { conn_.reset(); }

    void addStorehouse(const Storehouse& h);
    void addSettingsRow(const QVariantMap& overrides = {});
    // One TestData row: the storehouse, its time ("yyyy-MM-dd hh:mm:ss") and
    // the readings blob (TemperatureSet); `more` adds other columns by name
    // (air values, weather, keeper, advice) and overrides these three.
    void addMeasurement(int house, const QString& dbDate, const QByteArray& points,
                        const QVariantMap& more = {});
    // A row of 512 zero readings with this advice.
    void addTestData(int house, const QString& dbDate, const QString& advice = {});

    void addHouse(const demo::HouseSpec& h);
    // A storehouse as the layout editor saves it, with its splitters and
    // serials removed (none until setSplitter).
    void addHouse(int no, const QString& name, int unit, int waiWS = 0, int neiWS = 0);
    // One BuildType row (line 0 or 1) with these Point serials, PointNo from 0.
    void setSplitter(int house, int fxqNo, int line, const QVariantList& serials);

    // Opens the shared session of `s` on this station (again: the shared
    // recordsets then see the rows written meanwhile) and takes the settings
    // row's unit type as the start's settings copy does (UnitPoints).
    void open(core::SharedState& s);
    // Opens it as the station's start does (core::startup::openDatabaseAtStart:
    // the check of a log left beside the file and its gate, then the session),
    // so that a feature is tried on what a real start leaves behind. The
    // test's own connection is closed first, as no other program has the
    // file at a start. Fails the test when the start refuses.
    void openAtStart(core::SharedState& s, const QString& backupFolder = {});

private:
    QTemporaryDir dir_;
    std::shared_ptr<db::Connection> conn_;
    bool settingsPointed_ = false;
};

// A storehouse row at its own place on the depot plan.
demo::HouseSpec houseRow(int no, QString name, int unit, int rows, int cols, int layers, int out,
                         int in);

// Damages the page that holds the root of `table` in the keyed database at
// `path` (one byte of the encrypted page flipped, as a failing disk leaves
// it): the file still opens, the table no longer reads. No connection may be
// in a transaction.
void damageTablePage(const QString& path, const QString& table);

// How a killed program leaves the database it was writing.
enum class KilledIn {
    // A station of an earlier version, which kept the file in write-ahead
    // mode: the rows it committed are in the log beside the file.
    LogMode,
    // Inside a transaction that has begun writing the file: its journal
    // beside the file holds the pages as they were before it.
    Transaction,
};

// The log (`-wal`) or journal (`-journal`) a program killed that way leaves.
QString leftLogOf(const QString& path, KilledIn how);

// A program that runs `statements` on the keyed database at `path` and is
// then killed (kill -9) before it closes it, leaving its log or journal
// beside the file.
void writeThenDie(const QString& path, const QStringList& statements, KilledIn how);

// Another program inside a transaction: it runs `statements` on the keyed
// database at `path`, puts their pages into the file (its journal synced
// beside it, the file held alone, as while it commits), and commits after
// `commitAfterMs`. Returns once the pages are in the file, with the
// writer's process id to wait for (exit 0 when its commit went through).
pid_t writeAndCommitLater(const QString& path, const QStringList& statements, int commitAfterMs);

// The keeper's mistake after a crash: the station wrote more rows after a
// copy of the file was taken and was killed (it ran `killedRun`), and the
// older copy was then put back beside the log or journal the killed run
// left. No connection may be open.
void leaveForeignLog(const QString& path, const QStringList& killedRun, KilledIn how);

// The serial of sensor k: "28", 12 digits from k, check digits "A5"; a
// repeater's starts "1F" and ends "C3".
QString sensor(int k);
QString repeater(int k);

}  // namespace testsupport
