/*
 * Builds a station's keyed database in the station's folder and fills it through one cached
 * connection. The constructor either lays down the main schema with a store-name and version row,
 * or creates the delivered database and points the settings' station folder and key at it until
 * the Station goes. The add and set methods become parameterised inserts on that connection, and
 * open and openAtStart load the shared state from the folder. The free functions damage a table
 * page, leave a log behind a killed writer, or hold a write transaction open in a child process.
 */
#include "tests/support/station.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sqlcipher/sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include "core/data/data_session.h"
#include "core/data/delivered_rows.h"
#include "core/data/schema.h"
#include "core/startup/database_check.h"
#include "core/values/unit_type.h"
#include "platform/db/sql_names.h"
#include "platform/settings.h"

namespace testsupport {

// kSchemaOnly keeps its connection in conn_, so connect() reuses it, and returns before any
// settings are overridden, so the destructor then clears nothing.
Station::Station(Contents contents) {
    if (contents == kSchemaOnly) {
        conn_ = db::Connection::open(databasePath(), kKey, true);
        core::createMainSchema(*conn_);
        insert(QStringLiteral("StoreName"),
               {{"StoreCode", "0001"}, {"StoreName", QStringLiteral("示范粮库")}});
        insert(QStringLiteral("Version"), {{"Version", 1.9}});
        return;
    }
    core::DeliveredOptions o;
    o.passwords.iterations = 1;
    core::createDeliveredDatabase(databasePath(), kKey, o);
    auto& s = platform::Settings::instance();
    s.setOverride(platform::Settings::kStationFolder, folder());
    s.setOverride(platform::Settings::kDatabaseKey, kKey);
    settingsPointed_ = true;
}

Station::~Station() {
    if (settingsPointed_) platform::Settings::instance().clearOverrides();
}

QString Station::databasePath() const {
    return QDir(dir_.path()).filePath(QStringLiteral("GrainInfor.mdb"));
}

// Opens once and caches, so a Transaction taken on connect() covers every exec and insert made
// while it lives.
std::shared_ptr<db::Connection> Station::connect() {
    if (!conn_) conn_ = db::Connection::open(databasePath(), kKey);
    return conn_;
}

void Station::exec(const QString& sql, const QVariantList& params) {
    connect()->exec(sql, params);
}

// QVariantMap iterates in key order, and cols, marks and params grow in the same pass, so each
// value lines up with its column: {StoreCode, StoreName} gives two quoted columns, values (?,?)
// and the two values bound in that order.
void Station::insert(const QString& table, const QVariantMap& values) {
    QStringList cols, marks;
    QVariantList params;
    for (auto it = values.begin(); it != values.end(); ++it) {
        cols << db::quoteIdent(it.key());
        marks << QStringLiteral("?");
        params << it.value();
    }
    exec(QStringLiteral("insert into %1 (%2) values (%3)")
             .arg(db::quoteIdent(table), cols.join(','), marks.join(',')),
         params);
}

// BuildInfor and StoreHouse are always written; WenSWz and BaoJinSZ only when their flags are set,
// the latter reading five alarm values. The plan position steps with the number: number 3 gives
// PlanLeft 230 and PlanTop 130.
void Station::addStorehouse(const Storehouse& h) {
    // Every column filled, as the layout editor writes a new storehouse.
    insert(QStringLiteral("BuildInfor"), {{"HouseNo", h.name},
                                          {"FenjiNo", h.unit},
                                          {"FxqCount", h.splitters},
                                          {"BudianLong", h.rows},
                                          {"BudianWidth", h.cols},
                                          {"BudianHeigh", h.layers},
                                          {"PlanLeft", 200 + 10 * h.number},
                                          {"PlanTop", 100 + 10 * h.number},
                                          {"SplitterKind", 0},
                                          {"HouseNu", h.number},
                                          {"HouseKind", h.kind},
                                          {"Spare1", "0"},
                                          {"Spare2", "0"},
                                          {"Spare3", "0"},
                                          {"Spare4", "0"},
                                          {"Spare5", "0"},
                                          {"WaiWS", 0},
                                          {"NeiWS", 1},
                                          {"TempCorrect", 0},
                                          {"TempCorrection", 0.0}});
    insert(QStringLiteral("StoreHouse"), {{"HouseNo", h.number},
                                          {"HouseName", h.name},
                                          {"HouseType", "F01010110"},
                                          {"Dim1", 11.7},
                                          {"Dim2", 17.1},
                                          {"Dim3", 4.5},
                                          {"Angle", 0},
                                          {"StoreCount", 2000},
                                          {"HuoWW", 1}});
    if (h.wenSWz)
        insert(QStringLiteral("WenSWz"), {{"HouseNo", h.number},
                                          {"OnBoard", -1},
                                          {"TempLine", 0},
                                          {"TempSplitter", 15},
                                          {"TempPoint", 16},
                                          {"HumLine", 0},
                                          {"HumSplitter", 0},
                                          {"HumPoint", 16},
                                          {"CableDirection", h.cableDirection},
                                          {"Spare9", 0},
                                          {"Spare10", 0},
                                          {"Spare11", 15},
                                          {"Spare12", 1},
                                          {"HasTemp", 1},
                                          {"HasHum", 1}});
    if (h.baoJinSZ)
        insert(QStringLiteral("BaoJinSZ"), {{"HouseNo", h.number},
                                            {"AlarmTemp1", h.alarm[0]},
                                            {"AlarmTemp2", h.alarm[1]},
                                            {"AlarmTemp3", h.alarm[2]},
                                            {"AlarmTemp4", h.alarm[3]},
                                            {"AlarmCount", h.alarm[4]}});
}

// The overrides replace any default or add columns the defaults lack; {UnitType: 256} changes only
// that field from 512.
void Station::addSettingsRow(const QVariantMap& overrides) {
    QVariantMap row{{"Comm", 1},
                    {"Resistance", QStringLiteral("电阻")},
                    {"HighPoint", 24},
                    {"LowPoint", 16},
                    {"LastOutTemp", 25},
                    {"LastOutHum", 50},
                    {"WaitTime", 10},
                    {"wireless", 0},
                    {"YearCurveJoin", -1},
                    {"UnitType", 512},
                    {"OutSensorPos", 1},
                    {"DepotName", QStringLiteral("示范粮库")},
                    {"ManualAlarm", 0},
                    {"RemoteMeasure", -1},
                    {"WeatherIndex", 2},
                    {"MeasureMode", 1},
                    {"HostVersion", 1},
                    {"CurveInvalid", 16.0},
                    {"ScheduleMode", 0},
                    {"ScheduleTime", QStringLiteral("10:00")},
                    {"ScheduleDay", 1},
                    {"HasOutTemp", 1},
                    {"HasOutHum", 1},
                    {"AlarmMargin", 10.0},
                    {"Operator", QStringLiteral("张三")},
                    {"TextColour", 1},
                    {"GraphGradient", 0}};
    for (auto it = overrides.begin(); it != overrides.end(); ++it) row[it.key()] = it.value();
    insert(QStringLiteral("CanShuA"), row);
}

// `more` is applied after the three fixed fields, so it can replace them too.
void Station::addMeasurement(int house, const QString& dbDate, const QByteArray& points,
                             const QVariantMap& more) {
    QVariantMap row{{"HouseNo", house}, {"TestDate", dbDate}, {"TemperatureSet", points}};
    for (auto it = more.begin(); it != more.end(); ++it) row[it.key()] = it.value();
    insert(QStringLiteral("TestData"), row);
}

void Station::addTestData(int house, const QString& dbDate, const QString& advice) {
    addMeasurement(house, dbDate, QByteArray(1024, '\0'), {{"JianYi", advice}});
}

void Station::addHouse(const demo::HouseSpec& h) {
    auto c = connect();
    db::Transaction t(*c);
    demo::addStorehouse(*c, h);
    t.commit();
}

// The house's BuildType rows and the Point rows under its number are then deleted, leaving no
// splitters or points until setSplitter adds them.
void Station::addHouse(int no, const QString& name, int unit, int waiWS, int neiWS) {
    demo::HouseSpec h;
    h.no = no;
    h.name = name;
    h.unit = unit;
    h.waiWS = waiWS;
    h.neiWS = neiWS;
    addHouse(h);
    exec("DELETE FROM BuildType WHERE HouseNo = ?", {no});
    exec("DELETE FROM Point WHERE FenjiNo = ?", {no});
}

// One BuildType row whose FxqDs counts the serials, then one Point row per serial numbered from 0:
// two serials give FxqDs 2 and PointNo 0 and 1.
void Station::setSplitter(int house, int fxqNo, int line, const QVariantList& serials) {
    db::Transaction t(*connect());
    exec("INSERT INTO BuildType (HouseNo, FxqNo, FxqDs, FxqZh, FxqHao) VALUES (?, ?, ?, ?, ?)",
         {house, fxqNo, int(serials.size()), line, fxqNo});
    for (int k = 0; k < serials.size(); ++k)
        exec("INSERT INTO Point (FenjiNo, FxqNo, PointNo, Serial) VALUES (?, ?, ?, ?)",
             {house, fxqNo, k, serials[k]});
    t.commit();
}

void Station::open(core::SharedState& s) {
    core::OpenDatabase(s.data, folder(), kKey);
    // What every reader and writer of stored readings takes from the start's
    // settings copy: the point slots of the settings row's unit type.
    auto& settings = s.data.RsCanShuA;
    // An empty recordset reads as bof and eof together; then no unit type is taken.
    if (settings && settings->isOpen() && !(settings->bof() && settings->eof())) {
        settings->moveFirst();
        core::values::takeUnitType(s, settings->field(QStringLiteral("UnitType")));
    }
}

void Station::openAtStart(core::SharedState& s, const QString& backupFolder) {
    release();
    const QString refusal = core::startup::openDatabaseAtStart(s, folder(), kKey, backupFolder);
    // ASSERT in a void function returns at once on a non-empty refusal.
    ASSERT_EQ(refusal, QString()) << refusal.toStdString();
}

demo::HouseSpec houseRow(int no, QString name, int unit, int rows, int cols, int layers, int out,
                         int in) {
    demo::HouseSpec h;
    h.no = no;
    h.name = std::move(name);
    h.unit = unit;
    h.rows = rows;
    h.cols = cols;
    h.layers = layers;
    h.waiWS = out;
    h.neiWS = in;
    h.planLeft = 200 + 1500 * no;
    h.planTop = 300 + 400 * no;
    return h;
}

// k in hex, zero-padded to 12 digits between a fixed head and tail, upper-cased: sensor(10) is
// 2800000000000AA5.
QString sensor(int k) {
    return QStringLiteral("28%1A5").arg(k, 12, 16, QLatin1Char('0')).toUpper();
}
QString repeater(int k) {
    return QStringLiteral("1F%1C3").arg(k, 12, 16, QLatin1Char('0')).toUpper();
}

// Reads the root page and page size through a connection closed before the raw edit, then changes
// the byte in the middle of that page: root 3 with 4096-byte pages gives 2·4096 + 2048 = 10240. A
// missing table reads as root 0 and fails the first assertion; XOR with a non-zero mask always
// changes the byte.
void damageTablePage(const QString& path, const QString& table) {
    qint64 root = 0, pageSize = 0;
    {
        auto c = db::Connection::open(path, kKey);
        root =
            c->scalar(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = ?"), {table})
                .toLongLong();
        pageSize = c->scalar(QStringLiteral("PRAGMA page_size")).toLongLong();
    }
    ASSERT_GT(root, 1) << table.toStdString();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    const qint64 at = (root - 1) * pageSize + pageSize / 2;
    ASSERT_LT(at, f.size());
    f.seek(at);
    char c = 0;
    f.getChar(&c);
    f.seek(at);
    f.putChar(static_cast<char>(c ^ 0x5a));
}

// "a.mdb" gives "a.mdb-wal" in log mode, "a.mdb-journal" otherwise.
QString leftLogOf(const QString& path, KilledIn how) {
    return path + (how == KilledIn::LogMode ? QStringLiteral("-wal") : QStringLiteral("-journal"));
}

// The child kills itself with the connection open, so nothing closes or commits; exits 4, 2 and 3
// mark a failed flush, an exception and a kill that returned. The parent accepts only death by
// SIGKILL, printing the raw status otherwise, then requires a non-empty log.
void writeThenDie(const QString& path, const QStringList& statements, KilledIn how) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        try {
            auto c = db::Connection::open(path, kKey);
            if (how == KilledIn::LogMode) {
                c->exec(QStringLiteral("PRAGMA journal_mode = WAL"));
            } else {
                c->exec(QStringLiteral("BEGIN IMMEDIATE"));
            }
            for (const QString& sql : statements) c->exec(sql);
            // The transaction's pages go into the file before it commits, as
            // those of a large restore do when they outgrow the page cache:
            // the journal is synced first and is hot from then on.
            if (how == KilledIn::Transaction && sqlite3_db_cacheflush(c->handle()) != SQLITE_OK)
                _exit(4);
            ::kill(::getpid(), SIGKILL);  // with the connection still open
        } catch (...) {
            _exit(2);
        }
        _exit(3);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
    ASSERT_GT(QFileInfo(leftLogOf(path, how)).size(), 0);
}

// Returns once the child holds the write lock with its pages flushed and has said so; it then
// sleeps, commits and exits 0, and reaping it is left to the caller. A child that throws, or a
// failed fork, writes nothing, so the read sees end-of-file and the expectation fails.
pid_t writeAndCommitLater(const QString& path, const QStringList& statements, int commitAfterMs) {
    int ready[2];
    if (::pipe(ready) != 0) return -1;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(ready[0]);
        try {
            auto c = db::Connection::open(path, kKey);
            c->exec(QStringLiteral("BEGIN IMMEDIATE"));
            for (const QString& sql : statements) c->exec(sql);
            if (sqlite3_db_cacheflush(c->handle()) != SQLITE_OK) _exit(4);
            (void)!::write(ready[1], "x", 1);
            ::usleep(useconds_t(commitAfterMs) * 1000);
            c->exec(QStringLiteral("COMMIT"));
            _exit(0);
        } catch (...) {
            _exit(2);
        }
    }
    ::close(ready[1]);
    char x = 0;
    const bool started = ::read(ready[0], &x, 1) == 1;
    ::close(ready[0]);
    EXPECT_TRUE(started) << "the writer did not begin";
    return pid;
}

// The log the killed run leaves belongs to the grown file, yet the snapshot taken before is put
// back under the original name, so file and log do not match.
void leaveForeignLog(const QString& path, const QStringList& killedRun, KilledIn how) {
    const QString older = path + QStringLiteral(".older");
    ASSERT_TRUE(QFile::copy(path, older));
    {
        auto c = db::Connection::open(path, kKey);
        c->exec(QStringLiteral("INSERT INTO TestData SELECT * FROM TestData"));
        // Pages the older copy lacks and the killed run never rewrites: a
        // value whose overflow chain runs over several pages. Without them
        // the pair may read back whole by chance, since a page past the
        // copy's end reads as zeros and a one-page chain of zeros looks
        // complete (which rows the killed run touches depends on the data,
        // and the demo's data on the day).
        c->exec(QStringLiteral("CREATE TABLE LaterPages (Filler BLOB)"));
        c->exec(QStringLiteral("INSERT INTO LaterPages VALUES (randomblob(16384))"));
    }
    writeThenDie(path, killedRun, how);
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QFile::rename(older, path));
}

}  // namespace testsupport
