#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QSet>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>
#include <QtEndian>
#include <algorithm>
#include <array>
#include <functional>

#include "config/splitters/address_file.h"
#include "config/splitters/splitter_rows.h"
#include "config/storehouse/storehouse_row.h"
#include "core/data/data_session.h"
#include "core/data/schema.h"
#include "core/data/station_setup.h"
#include "core/data/temperature_blob.h"
#include "core/lookups/house_lookups.h"
#include "core/state/shared_state.h"
#include "core/stats/alarm_level.h"
#include "core/values/config_columns.h"
#include "curves/values/curve_loader.h"
#include "measure/init/address_table.h"
#include "platform/db/connection.h"
#include "platform/settings.h"
#include "tests/support/mount_namespace.h"
#include "tests/support/program_for_nobody.h"
#include "tests/support/test_files.h"
#include "tools/demo/demo_station.h"
#include "tools/demo/layout_files.h"
#include "tools/demo/pictures.h"

namespace {

// One sample for the whole suite: making it hashes passwords and draws. It
// is written as by a keeper whose umask lets everyone write what is made.
class DemoStation : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir = new QTemporaryDir;
        demo::StationOptions o;
        o.days = 10;
        o.lastDay = QDate(2024, 7, 20);
        o.passwordIterations = 1000;
        const mode_t was = ::umask(0);
        demo::writeDemoStation(dir->path(), o);
        ::umask(was);
        conn = db::Connection::open(dir->filePath("station/GrainInfor.mdb"), "5807");
    }
    static void TearDownTestSuite() {
        conn.reset();
        delete dir;
    }
    static int count(const QString& sql, const QVariantList& p = {}) {
        return conn->scalar(sql, p).toInt();
    }

    static QTemporaryDir* dir;
    static std::shared_ptr<db::Connection> conn;
};
QTemporaryDir* DemoStation::dir = nullptr;
// Ten daily rounds (11 to 20 July 2024, 2号仓 twice on the last), 46 weekly
// ones from 27 July 2023 (April 2024 left out), and 4号仓's June: 26 more
// mornings and 30 afternoons.
constexpr int kHouses = 6;
constexpr int kRows = 10 * kHouses + 1 + 46 * kHouses + 26 + 30;
std::shared_ptr<db::Connection> DemoStation::conn;

}  // namespace

TEST_F(DemoStation, SettingsFileNamesTheStation) {
    // One the station takes: nobody else may write it, whatever the umask.
    auto& settings = platform::Settings::instance();
    QString refused;
    EXPECT_TRUE(settings.loadNamed(dir->filePath("orva.ini"), &refused, true))
        << refused.toStdString();
    settings.load();
    QSettings ini(dir->filePath("orva.ini"), QSettings::IniFormat);
    EXPECT_EQ(ini.value("station/folder").toString(), "station");
    EXPECT_EQ(ini.value("database/key").toString(), "5807");
    EXPECT_EQ(ini.value("ports/com1").toString(), "station/ttyHOST");
    EXPECT_EQ(ini.value("backup/folder").toString(), "backup");
    EXPECT_EQ(ini.value("print/pdfFolder").toString(), "prints");
    const auto r = core::prepareStationFolder(dir->filePath("station"), "5807");
    EXPECT_EQ(r.status, core::StationSetup::DatabaseFound);
}

// The station's own session opens the sample: every shared recordset.
TEST_F(DemoStation, OpensWithTheStationsSession) {
    core::DataSession s;
    ASSERT_NO_THROW(core::OpenDatabase(s, dir->filePath("station"), "5807"));
    EXPECT_EQ(s.RsBuildInfor->recordCount(), int(demo::demoHouses().size()));
    EXPECT_EQ(s.RsStoreHouse->recordCount(), int(demo::demoHouses().size()));
    EXPECT_EQ(s.RsTestData->recordCount(), kRows);
    EXPECT_EQ(s.RsCanShuA->recordCount(), 1);
    EXPECT_EQ(s.RsWeaTherB->recordCount(), 1);
    s.RsStoreName->moveFirst();
    EXPECT_EQ(s.RsStoreName->field(1).toString(), "示范粮库");
    core::CloseDatabase(s);
}

TEST_F(DemoStation, StorehousesAreConsistentlyConfigured) {
    const auto houses = conn->query(
        "SELECT b.HouseNo, b.FenjiNo, b.FxqCount, b.BudianLong, b.BudianWidth, b.BudianHeigh, "
        "b.HouseNu, b.HouseKind, b.NeiWS, b.PlanLeft, b.PlanTop FROM BuildInfor b "
        "JOIN StoreHouse s ON s.HouseName = b.HouseNo AND s.HouseNo = b.HouseNu");
    ASSERT_GE(houses.size(), 4);
    ASSERT_LE(houses.size(), 6);
    EXPECT_EQ(count("SELECT COUNT(*) FROM BuildInfor"), houses.size())
        << "every store joins on name";
    const int unitPoints = count("SELECT UnitType FROM CanShuA");
    QSet<QString> names;
    QSet<int> units;
    QMap<int, int> unitLoad;
    int silos = 0;
    for (const auto& h : houses) {
        const QString name = h[0].toString();
        const int no = h[6].toInt(), unit = h[1].toInt(), fxq = h[2].toInt();
        EXPECT_FALSE(names.contains(name)) << "duplicate name";
        names.insert(name);
        EXPECT_GE(unit, 1);
        EXPECT_LE(unit, 32);
        units.insert(unit);
        const bool silo = h[7].toInt() == 1;
        silos += silo;
        const int grid = (silo ? 1 : h[3].toInt()) * h[4].toInt() * h[5].toInt();
        // The splitters' points: on the first FxqCount of the 16 rows, summing to the grid.
        EXPECT_EQ(count("SELECT COUNT(*) FROM BuildType WHERE HouseNo = ?", {no}), 16);
        EXPECT_EQ(count("SELECT SUM(FxqDs) FROM BuildType WHERE HouseNo = ?", {no}), grid)
            << name.toStdString();
        EXPECT_EQ(
            count("SELECT SUM(FxqDs) FROM BuildType WHERE HouseNo = ? AND FxqNo <= ?", {no, fxq}),
            grid);
        EXPECT_LE(grid, unitPoints);
        unitLoad[unit] += grid;
        EXPECT_GT(h[8].toInt(), 0) << "every store needs its in-store channel to be stored";
        // Rows every storehouse has.
        // 1号仓 has a grain history: a closed batch, a take-out, the batch in store.
        const int batches = name == QStringLiteral("1号仓") ? 3 : 1;
        for (const auto& [table, n] : {std::pair{"StoreHouse", 1},
                                       {"GrainInfo", batches},
                                       {"GrainInfoHS", 1},
                                       {"BaoJinSZ", 1},
                                       {"WenSWz", 1},
                                       {"TFCon", 8}})
            EXPECT_EQ(count(QString("SELECT COUNT(*) FROM %1 WHERE HouseNo = ?").arg(table), {no}),
                      n)
                << table << " " << name.toStdString();
        EXPECT_EQ(count("SELECT COUNT(*) FROM Coordinate WHERE HouseNo = ?", {no}), silo ? 32 : 0);
        // A serial per sensor, and one per splitter for its repeater.
        EXPECT_EQ(count("SELECT COUNT(*) FROM Point WHERE FenjiNo = ? AND PointNo > 0", {no}),
                  grid);
        EXPECT_EQ(count("SELECT COUNT(*) FROM Point WHERE FenjiNo = ? AND PointNo = 0 AND "
                        "Serial LIKE '1F%'",
                        {no}),
                  fxq);
        // The plan button lies on the plan area.
        EXPECT_GE(h[9].toInt(), 0);
        EXPECT_LE(h[9].toInt() + 720, 13530);
        EXPECT_LE(h[10].toInt() + 324, 7995);
    }
    EXPECT_EQ(silos, 1);
    EXPECT_GE(units.size(), 2);
    EXPECT_LE(units.size(), 3);
    for (int u : units) {
        EXPECT_LE(unitLoad[u], unitPoints) << "unit " << u;
        EXPECT_EQ(count("SELECT COUNT(*) FROM CanShuB WHERE FenJi = ?", {u}), 1);
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM CanShuB"), units.size());
    EXPECT_EQ(count("SELECT BaoJinSZ.AlarmTemp1 FROM BaoJinSZ LIMIT 1"), 20);
    // Each unit's storehouses read the outside air from one channel, which
    // no in-store sensor of that unit uses.
    for (int u : units) {
        EXPECT_EQ(count("SELECT COUNT(DISTINCT WaiWS) FROM BuildInfor WHERE FenjiNo = ?", {u}), 1)
            << "unit " << u;
        EXPECT_EQ(count("SELECT COUNT(*) FROM BuildInfor a JOIN BuildInfor b ON a.FenjiNo = "
                        "b.FenjiNo AND a.WaiWS = b.NeiWS WHERE a.FenjiNo = ?",
                        {u}),
                  0)
            << "unit " << u;
    }
}

// 仓房布点 shows every row of the demo without a word and would save it as
// it is: each row passes the editor's box checks and its save check.
TEST_F(DemoStation, TheLayoutEditorTakesEveryStorehouseRow) {
    const auto rows = conn->query("SELECT * FROM BuildInfor ORDER BY HouseNu");
    ASSERT_EQ(rows.size(), kHouses);
    for (const db::Row& row : rows) {
        SCOPED_TRACE(row[0].toString().toStdString());
        const QStringList told = config::boxChangeRefusals(config::boxesOfBuildInforRow(row));
        EXPECT_TRUE(told.isEmpty()) << told.join(" | ").toStdString();
        const config::InputCheck saved = config::checkBuildInforRow(row);
        EXPECT_TRUE(saved.input.has_value()) << saved.message.toStdString();
    }
    // Every value of the configuration tables keeps to the rule of the
    // window that stores it: every reader computes with it and a backup
    // restores.
    for (const char* table :
         {"BuildInfor", "BuildType", "StoreHouse", "StoreName", "WenSWz", "CanShuA", "CanShuB"}) {
        const auto* rules = core::values::configTable(QString::fromLatin1(table));
        ASSERT_TRUE(rules) << table;
        int n = 0;
        for (const db::Row& row :
             conn->query(QStringLiteral("SELECT * FROM %1").arg(QString::fromLatin1(table))))
            EXPECT_EQ(rules->rowRefusal(row, ++n), QString());
    }
}

// The large station's storehouses at their most keep to the same rules.
TEST(BigStation, EveryValueKeepsToItsWindowsRule) {
    QTemporaryDir dir;
    auto c = db::Connection::open(dir.filePath(QStringLiteral("big.mdb")), QString(), true);
    core::createMainSchema(*c);
    // 155 storehouses fill 31 units, the silo the last one.
    QList<demo::HouseSpec> big = demo::bigStationHouses(155);
    big.append(demo::bigStationSilo(155));
    db::Transaction rows(*c);
    for (const demo::HouseSpec& h : big) demo::addStorehouse(*c, h);
    rows.commit();
    for (const char* table : {"BuildInfor", "BuildType", "StoreHouse", "WenSWz"}) {
        const auto* rules = core::values::configTable(QString::fromLatin1(table));
        ASSERT_TRUE(rules) << table;
        int n = 0;
        for (const db::Row& row :
             c->query(QStringLiteral("SELECT * FROM %1").arg(QString::fromLatin1(table))))
            ASSERT_EQ(rules->rowRefusal(row, ++n), QString());
    }
    for (const db::Row& row : c->query(QStringLiteral("SELECT * FROM BuildInfor"))) {
        const config::InputCheck saved = config::checkBuildInforRow(row);
        ASSERT_TRUE(saved.input.has_value()) << saved.message.toStdString();
    }
}

TEST_F(DemoStation, DailyMeasurementsFillTheBlobInSplitterOrder) {
    const int houses = count("SELECT COUNT(*) FROM StoreHouse");
    // 2号仓 was measured twice on the newest day.
    ASSERT_EQ(houses, kHouses);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TestData"), kRows);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TestData WHERE TestDate >= '2024-07-11'"),
              houses * 10 + 1);
    EXPECT_EQ(count("SELECT COUNT(DISTINCT substr(TestDate, 1, 10)) FROM TestData WHERE TestDate "
                    ">= '2024-07-05'"),
              10);
    EXPECT_EQ(conn->scalar("SELECT MAX(TestDate) FROM TestData").toString().left(10), "2024-07-20");
    const auto rows = conn->query(
        "SELECT t.HouseNo, t.TemperatureSet, t.InTemperature, t.OutTemperature, t.InHumidity, "
        "t.OutHumidity, t.TianQ, t.JianCR, t.JianYi, t.GrainWater, "
        "(SELECT SUM(FxqDs) FROM BuildType b WHERE b.HouseNo = t.HouseNo) FROM TestData t");
    int invalid = 0, valid = 0;
    const QStringList weather = {"晴", "多云", "阴", "小雨", "大雨", "雪"};
    for (const auto& r : rows) {
        const QByteArray blob = r[1].toByteArray();
        ASSERT_EQ(blob.size(), 1024);
        const int points = r[10].toInt();
        for (int s = 0; s < 512; ++s) {
            const qint16 v =
                qint16(quint16(uchar(blob[2 * s])) | quint16(uchar(blob[2 * s + 1])) << 8);
            if (s >= points) {
                ASSERT_EQ(v, 32767) << "slot after the last point";
            } else if (v == 32767) {
                ++invalid;
            } else {
                ++valid;
                ASSERT_GE(v, -200);
                ASSERT_LT(v, 5000);
            }
        }
        for (int c = 2; c <= 5; ++c) {
            const float f = float(r[c].toDouble());
            EXPECT_TRUE(f == 3276.7f || f == 3276.6f || (f >= -40 && f <= 99)) << f;
        }
        EXPECT_TRUE(weather.contains(r[6].toString()));
        EXPECT_EQ(r[7].toString(), "保管员");
        EXPECT_TRUE(QStringList({"粮温正常", "达到低温", "建议再查", "部位发热", "整仓发热"})
                        .contains(r[8].toString()))
            << r[8].toString().toStdString();
        EXPECT_GT(r[9].toDouble(), 8);
    }
    EXPECT_GT(invalid, 0);
    EXPECT_LT(invalid, valid / 50);
    // All rows of one round carry the same outside values.
    EXPECT_EQ(count("SELECT COUNT(DISTINCT OutTemperature) FROM TestData WHERE TestDate LIKE "
                    "'2024-07-20%'"),
              1);
}

// The newest day as the alarm analysis sees it: 3号仓 in alarm, 1号仓 with a
// few high points under its allowed count, 2号仓 saved twice; over the days
// opinions other than the default and air values without a reading.
TEST_F(DemoStation, NewestDayShowsTheAlarmAnalysis) {
    core::resetShared();
    core::SharedState& s = core::shared();
    core::OpenDatabase(s.data, dir->filePath("station"), "5807");
    s.UnitPoints = 512;
    s.AlarmMargin = conn->scalar("SELECT AlarmMargin FROM CanShuA").toFloat();
    s.CurTestTime = QStringLiteral("2024年07月20日 12:00:00");
    auto levelOf = [&](int house) {
        s.CurHouseName = core::HouseNameOf(std::int16_t(house), s);
        core::LoadHouseGeometry(s.CurHouseName, s);
        const QByteArray blob =
            conn->scalar(
                    "SELECT TemperatureSet FROM TestData WHERE HouseNo = ? AND TestDate >= "
                    "'2024-07-20' ORDER BY TestDate LIMIT 1",
                    {house})
                .toByteArray();
        const auto r = core::readTemperatureBlob(blob, 512);
        std::copy(r.begin(), r.end(), s.PointTemps.begin());
        core::CountAlarmPoints(std::int16_t(house), 0, s);
        return std::pair<int, int>(s.AlarmLevel, s.AlarmStats[2]);
    };
    EXPECT_EQ(levelOf(3).first, 2);
    const auto [level1, high1] = levelOf(1);
    EXPECT_EQ(level1, 1);
    EXPECT_GE(high1, 1);
    EXPECT_LE(high1, 12);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TestData WHERE HouseNo = 2 AND TestDate >= '2024-07-20'"),
              2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TestData WHERE HouseNo = 4 AND TestDate >= '2024-07-20'"),
              1);
    EXPECT_GE(count("SELECT COUNT(*) FROM TestData WHERE JianYi <> '粮温正常'"), 3);
    EXPECT_GE(count("SELECT COUNT(*) FROM TestData WHERE InTemperature = ? OR OutHumidity = ?",
                    {3276.6f, 3276.6f}),
              2);
    core::resetShared();
}

// The sample host offers ventilation; a delivered database does not.
TEST_F(DemoStation, TheHostOffersVentilation) {
    EXPECT_EQ(count("SELECT HostVersion FROM CanShuA"), 1);
}

// The backup windows find their companion files and a month to restore.
TEST_F(DemoStation, CompanionFilesAndTheFirstMonthsBackup) {
    auto work = db::Connection::open(dir->filePath("station/cwsj.mdb"), QString());
    EXPECT_TRUE(work->hasTable("TestData"));
    EXPECT_TRUE(
        db::Connection::open(dir->filePath("station/CwPz.mdb"), QString())->hasTable("ZZjyTable"));
    const QStringList files = QDir(dir->filePath("backup")).entryList(QDir::Files);
    ASSERT_EQ(files, QStringList{QStringLiteral("2023年07月cwsj.sbf")});
    QFile f(dir->filePath("backup/" + files[0]));
    // One record per row: the oldest weekly round, 27 July 2023.
    ASSERT_EQ(count("SELECT COUNT(*) FROM TestData WHERE TestDate LIKE '2023-07-%'"), kHouses);
    EXPECT_EQ(f.size(), kHouses * 1224);
}

TEST_F(DemoStation, PinnedValuesForTheDisplay) {
    auto slot = [&](int house, const char* day, int s) {
        const QByteArray blob =
            conn->scalar(
                    "SELECT TemperatureSet FROM TestData WHERE HouseNo = ? AND TestDate LIKE ?",
                    {house, QString::fromLatin1(day) + '%'})
                .toByteArray();
        return qint16(quint16(uchar(blob[2 * s])) | quint16(uchar(blob[2 * s + 1])) << 8);
    };
    EXPECT_EQ(slot(1, "2024-07-20", 8), 615);
    EXPECT_EQ(slot(1, "2024-07-20", 24), 1);
    auto air = [&](const char* column, const char* day) {
        return float(conn->scalar(QStringLiteral("SELECT %1 FROM TestData WHERE HouseNo = 6 AND "
                                                 "TestDate LIKE ?")
                                      .arg(QLatin1String(column)),
                                  {QString::fromLatin1(day) + '%'})
                         .toDouble());
    };
    EXPECT_EQ(air("OutTemperature", "2024-07-18"), 3276.7f);
    EXPECT_EQ(air("OutHumidity", "2024-07-19"), 3276.6f);
    EXPECT_NE(air("OutTemperature", "2024-07-19"), 3276.7f);
}

// A year for the curves: every storehouse weekly before the daily rounds,
// no round in April, 4号仓 twice a day through June, air values missing
// now and then.
TEST_F(DemoStation, AYearOfWeeklyRoundsWithAMonthLeftOut) {
    const auto months = conn->query(
        "SELECT substr(TestDate, 1, 7), COUNT(DISTINCT substr(TestDate, 1, 10)) FROM TestData "
        "WHERE HouseNo = 1 GROUP BY 1 ORDER BY 1");
    QStringList names;
    for (const auto& m : months) names << m[0].toString();
    EXPECT_EQ(names,
              QStringList({"2023-07", "2023-08", "2023-09", "2023-10", "2023-11", "2023-12",
                           "2024-01", "2024-02", "2024-03", "2024-05", "2024-06", "2024-07"}));
    for (const auto& m : months) {
        if (m[0].toString() != "2023-07" && m[0].toString() != "2024-07") {
            EXPECT_GE(m[1].toInt(), 4) << m[0].toString().toStdString();
        }
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM TestData WHERE TestDate LIKE '2024-04%'"), 0);
    for (int house = 1; house <= kHouses; ++house)
        EXPECT_EQ(count("SELECT COUNT(*) FROM TestData WHERE HouseNo = ? AND TestDate < "
                        "'2024-07-11' AND TestDate NOT LIKE '2024-06%'",
                        {house}),
                  46 - 4)
            << house;
    EXPECT_EQ(count("SELECT COUNT(*) FROM TestData WHERE HouseNo = 4 AND TestDate LIKE '2024-06%'"),
              60);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TestData WHERE HouseNo = 3 AND TestDate LIKE '2024-06%'"),
              4);
    EXPECT_GE(count("SELECT COUNT(*) FROM TestData WHERE TestDate < '2024-07-11' AND "
                    "OutTemperature = ?",
                    {3276.7f}),
              3);
    EXPECT_GE(count("SELECT COUNT(*) FROM TestData WHERE TestDate < '2024-07-11' AND "
                    "OutHumidity = ?",
                    {3276.6f}),
              3);
}

// Made in December, the year layer curves of 1号仓's newest measurement
// show eleven months and the gap of September.
TEST(DemoStationYear, YearLayerCurvesShowElevenMonthsAndTheGap) {
    QTemporaryDir tmp;
    demo::StationOptions o;
    o.lastDay = QDate(2024, 12, 20);
    o.passwordIterations = 1000;
    demo::writeDemoStation(tmp.path(), o);
    core::resetShared();
    core::SharedState& s = core::shared();
    core::OpenDatabase(s.data, tmp.filePath("station"), "5807");
    s.UnitPoints = 512, s.CurveInvalid = 16;
    s.CurHouseNo = 1;
    s.CurHouseName = core::HouseNameOf(1, s);
    core::LoadHouseGeometry(s.CurHouseName, s);
    s.CurTestYear = 2024, s.CurTestMonth = 12, s.CurveMode = 2;
    curves::CurveTables t;
    EXPECT_EQ(curves::openyue(s, t), QString());
    EXPECT_EQ(t.monthsSeen, 11);
    for (int m = 1; m <= 12; ++m) EXPECT_EQ(t.months[size_t(m)].empty(), m == 9) << m;
    // 4号仓 twice a day through November.
    s.CurHouseNo = 4;
    s.CurHouseName = core::HouseNameOf(4, s);
    core::LoadHouseGeometry(s.CurHouseName, s);
    EXPECT_EQ(curves::openyue(s, t), QString());
    EXPECT_EQ(t.months[11].size(), 60u);
    core::CloseDatabase(s.data);
    core::resetShared();
}

TEST_F(DemoStation, PicturesAreThere) {
    const QString depot = conn->scalar("SELECT DepotName FROM CanShuA").toString();
    const QImage plan(dir->filePath("station/" + depot + ".bmp"));
    EXPECT_EQ(plan.size(), QSize(demo::kPlanWidthPx, demo::kPlanHeightPx));
    for (const char* f : {"orva.bmp", "hlan.bmp"}) {
        const QImage img(dir->filePath(QString("station/") + f));
        EXPECT_EQ(img.size(), QSize(demo::kViewWidthPx, demo::kViewHeightPx)) << f;
    }
}

// A file the disk takes only in part (here: past the file size limit) fails
// the run, though the part written went into the file's buffer whole; the
// refusal names the file and the cause in Chinese.
TEST(DemoStationFiles, AFileCutShortFailsTheRun) {
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    struct Case {
        const char* name;
        std::function<QString()> refusal;  // "" when written
        QString says;
        std::function<void()> before = {};  // before the limit
    };
    // A database whose rows spill to the file as they come.
    const QString database = tmp.filePath("m.mdb");
    std::shared_ptr<db::Connection> measured;
    const QList<Case> cases = {
        {"layout files",
         [&tmp] {
             try {
                 demo::writeDemoLayoutFiles(tmp.filePath("station"));
                 return QString();
             } catch (const std::exception& e) {
                 return QString::fromUtf8(e.what());
             }
         },
         QStringLiteral("无法写入 %1：文件太大").arg(tmp.filePath("station/布点文件/A01.Gct"))},
        {"a picture",
         [&tmp] {
             QString why;
             return demo::saveBmp(QImage(64, 64, QImage::Format_RGB32), tmp.filePath("p.bmp"), &why)
                        ? QString()
                        : why;
         },
         QStringLiteral("无法写入 %1：文件太大").arg(tmp.filePath("p.bmp"))},
        {"measurements",
         [&measured] {
             try {
                 db::Transaction t(*measured);
                 demo::writeMeasurements(*measured, demo::demoHouses(), demo::ReadingModel(1),
                                         QDate(2024, 1, 1), QDate(2024, 12, 31), "x");
                 t.commit();
                 return QString();
             } catch (const std::exception& e) {
                 return QString::fromUtf8(e.what());
             }
         },
         QStringLiteral("无法写入数据库 %1（表 TestData）：文件太大").arg(database),
         [&database, &measured] {
             core::PasswordSeeds seeds;
             seeds.iterations = 1000;
             core::createDeliveredDatabase(database, "5807", seeds);
             measured = db::Connection::open(database, "5807");
             measured->exec("PRAGMA cache_size = 10");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.before) c.before();
        rlimit before{};
        ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
        const auto xfsz = ::signal(SIGXFSZ, SIG_IGN);
        const rlimit small{100, before.rlim_max};
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
        const QString refusal = c.refusal();
        ::setrlimit(RLIMIT_FSIZE, &before);
        ::signal(SIGXFSZ, xfsz);
        EXPECT_EQ(refusal.toStdString(), c.says.toStdString());
    }
}

// The tools under a file-size limit (its signal left as it is) and without
// /proc: one line in Chinese naming the file and the cause, status 1. What
// a run needs to finish (the settings file read back through /proc/self/fd)
// is checked before its work: without it nothing is written at all.
TEST(DemoStationFiles, ARunThatCannotWriteSaysWhichFileAndWhy) {
    enum class Setting { SizeLimit, NoProc };
    const struct {
        const char* name;
        const char* tool;
        QStringList arguments;
        Setting setting;
        rlim_t limit;     // bytes
        QString file;     // in the sample folder
        const char* why;  // the cause
        bool nothingWritten;
    } cases[] = {
        {"the first picture past the limit",
         "orva-demo",
         {"--days", "1"},
         Setting::SizeLimit,
         100 * 1024,
         QStringLiteral("station/示范粮库.bmp"),
         "：文件太大",
         false},
        {"the database past the limit",
         "orva-demo",
         {"--days", "400"},
         Setting::SizeLimit,
         1600 * 1024,
         QStringLiteral("station/GrainInfor.mdb"),
         "文件太大",
         false},
        {"no /proc",
         "orva-demo",
         {"--days", "1"},
         Setting::NoProc,
         0,
         QStringLiteral("orva.ini"),
         "/proc/self/fd",
         true},
        {"no /proc, the large station",
         "orva-bigstation",
         {"--houses", "1", "--years", "1"},
         Setting::NoProc,
         0,
         QStringLiteral("orva.ini"),
         "/proc/self/fd",
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir tmp;
        const QString folder = tmp.filePath(QStringLiteral("demo"));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", tmp.path());
        env.insert("XDG_CONFIG_HOME", tmp.filePath("config"));
        env.insert("XDG_RUNTIME_DIR", tmp.path());
        QProcess run;
        run.setProcessEnvironment(env);
        // Nothing allocated after the fork.
        const rlim_t limit = c.limit;
        const bool noProc = c.setting == Setting::NoProc;
        run.setChildProcessModifier([limit, noProc] {
            if (noProc &&
                (!testsupport::ownMountNamespace() || !testsupport::mountTmpfs("/proc", "size=8k")))
                _exit(testsupport::kCannotSetUp);
            rlimit small{};
            if (limit > 0 && (::getrlimit(RLIMIT_FSIZE, &small) != 0 ||
                              (small.rlim_cur = limit, ::setrlimit(RLIMIT_FSIZE, &small) != 0)))
                _exit(testsupport::kCannotSetUp);
        });
        run.start(QStringLiteral(ORVA_BINARY_DIR "/bin/") + c.tool,
                  c.arguments + QStringList{folder});
        ASSERT_TRUE(run.waitForFinished(120000));
        if (run.exitCode() == testsupport::kCannotSetUp) GTEST_SKIP() << "no mount namespace";
        EXPECT_EQ(run.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(run.exitCode(), 1);
        const QStringList lines = QString::fromUtf8(run.readAllStandardError())
                                      .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        ASSERT_EQ(lines.size(), 1) << lines.join('\n').toStdString();
        EXPECT_TRUE(lines[0].startsWith(QStringLiteral("%1: ").arg(c.tool)));
        EXPECT_TRUE(lines[0].contains(QDir(folder).filePath(c.file)) &&
                    lines[0].contains(QString::fromUtf8(c.why)))
            << lines[0].toStdString();
        if (c.nothingWritten) {
            EXPECT_FALSE(QFileInfo::exists(folder));
        }
    }
}

TEST(DemoStationFolder, RefusesOtherDataAndReplacesAnEarlierSample) {
    QTemporaryDir tmp;
    demo::StationOptions o;
    o.days = 2;
    o.passwordIterations = 1000;
    // Somebody's files: refused, even with --force.
    QFile f(tmp.filePath("notes.txt"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    EXPECT_THROW(demo::writeDemoStation(tmp.path(), o), std::runtime_error);
    o.force = true;
    EXPECT_THROW(demo::writeDemoStation(tmp.path(), o), std::runtime_error);
    EXPECT_TRUE(QFile::exists(tmp.filePath("notes.txt")));

    const QString folder = tmp.filePath("sample");
    o.force = false;
    demo::writeDemoStation(folder, o);
    EXPECT_THROW(demo::writeDemoStation(folder, o), std::runtime_error);
    o.force = true;
    o.days = 3;
    o.historyMonths = 0;
    demo::writeDemoStation(folder, o);
    auto c = db::Connection::open(folder + "/station/GrainInfor.mdb", "5807");
    EXPECT_EQ(c->scalar("SELECT COUNT(*) FROM TestData").toInt(),
              3 * int(demo::demoHouses().size()) + 1);
}

namespace {

// The demo depot's writer or the large station's.
enum class Writer { Demo, Big };

// What the writer said writing a small sample into `folder`: its refusal,
// or "" when it wrote it.
QString refusalOf(Writer writer, const QString& folder, bool force) {
    demo::StationOptions o;
    o.days = 1;
    o.historyMonths = 0;
    o.passwordIterations = 1000;
    o.force = force;
    try {
        if (writer == Writer::Demo)
            demo::writeDemoStation(folder, o);
        else
            demo::writeBigStation(folder, 1, 1, o);
    } catch (const std::runtime_error& e) {
        return QString::fromUtf8(e.what());
    }
    return {};
}

}  // namespace

// The keeper's umask for as long as it lives, the one before after it.
class Umask {
public:
    explicit Umask(mode_t mask) : was_(::umask(mask)) {}
    ~Umask() { ::umask(was_); }
    Umask(const Umask&) = delete;
    Umask& operator=(const Umask&) = delete;

private:
    mode_t was_;
};

// Whatever the keeper's umask, the folders a sample is written into are
// nobody else's to write, so that orva-demo-run and the station take it:
// the folder itself and those above it it makes, station/ and the backup
// folder; nor is any file or folder in it (the pictures, the address and
// layout files, the month backup). The settings file, which holds the
// database key, and the database files are nobody else's to read.
TEST(DemoStationFolder, WhatItMakesIsNobodyElsesToWriteWhateverTheUmask) {
    for (const Writer writer : {Writer::Demo, Writer::Big}) {
        SCOPED_TRACE(writer == Writer::Demo ? "demo" : "large station");
        QTemporaryDir tmp;
        const QString folder = tmp.filePath(QStringLiteral("depots/demo"));
        {
            const Umask everyone(0);
            ASSERT_EQ(refusalOf(writer, folder, false).toStdString(), "");
        }
        EXPECT_EQ(demo::foreignFolder(folder).toStdString(), "");
        QStringList made = {tmp.filePath(QStringLiteral("depots")), folder, folder + "/station"};
        if (writer == Writer::Demo) made << folder + "/backup";
        for (const QString& f : made) {
            struct stat st {};
            ASSERT_EQ(::lstat(QFile::encodeName(f).constData(), &st), 0) << f.toStdString();
            EXPECT_EQ(QString::number(st.st_mode & 07777, 8).toStdString(), "755")
                << f.toStdString();
        }
        QStringList othersMayWrite;
        QDirIterator it(folder,
                        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString entry = it.next();
            struct stat st {};
            ASSERT_EQ(::lstat(QFile::encodeName(entry).constData(), &st), 0) << entry.toStdString();
            if (!S_ISLNK(st.st_mode) && (st.st_mode & 022))
                othersMayWrite << QStringLiteral("%1 %2").arg(
                    QDir(folder).relativeFilePath(entry), QString::number(st.st_mode & 07777, 8));
        }
        EXPECT_EQ(othersMayWrite.join(QStringLiteral("; ")).toStdString(), "");
        QStringList othersMayRead;
        for (const char* f :
             {"orva.ini", "station/GrainInfor.mdb", "station/cwsj.mdb", "station/CwPz.mdb"}) {
            struct stat st {};
            ASSERT_EQ(::lstat(QFile::encodeName(QDir(folder).filePath(f)).constData(), &st), 0)
                << f;
            if (st.st_mode & 077)
                othersMayRead << QStringLiteral("%1 %2").arg(
                    f, QString::number(st.st_mode & 07777, 8));
        }
        EXPECT_EQ(othersMayRead.join(QStringLiteral("; ")).toStdString(), "");
    }
}

// A run killed while it wrote orva.ini leaves the new file it was writing,
// holding the key, under a name of its own beside the sample: --force takes
// it away with the sample it replaces. Only a file of that name goes; a link
// there stays.
TEST(DemoStationFolder, ForceTakesAwayAKilledRunsUnfinishedSettingsFile) {
    for (const Writer writer : {Writer::Demo, Writer::Big}) {
        SCOPED_TRACE(writer == Writer::Demo ? "demo" : "large station");
        QTemporaryDir tmp;
        const QString folder = tmp.filePath(QStringLiteral("demo"));
        ASSERT_EQ(refusalOf(writer, folder, false).toStdString(), "");
        const QString leftover = folder + QStringLiteral("/.orva-0123abcd.part");
        ASSERT_TRUE(testsupport::writeBytes(leftover, "[database]\nkey=5807\n"));
        const QString notes = tmp.filePath(QStringLiteral("notes.txt"));
        ASSERT_TRUE(testsupport::writeBytes(notes, "the keeper's notes"));
        const QString link = folder + QStringLiteral("/.orva-89abcdef.part");
        ASSERT_TRUE(QFile::link(notes, link));
        EXPECT_EQ(refusalOf(writer, folder, true).toStdString(), "");
        EXPECT_FALSE(QFileInfo::exists(leftover));
        EXPECT_TRUE(QFileInfo(link).isSymLink());
        EXPECT_TRUE(QFileInfo::exists(notes));
    }
}

// A sample's settings file, which holds the database key, is put together
// in memory: with the temporary folder on a full file system (mounted in a
// namespace of the tool's own) each tool writes its sample all the same.
TEST(DemoStationFolder, IsWrittenBesideAFullTemporaryFolder) {
    const struct {
        const char* tool;
        QStringList arguments;
    } cases[] = {
        {"orva-demo", {"--days", "1"}},
        {"orva-bigstation", {"--houses", "1", "--years", "1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tool);
        QTemporaryDir tmp;
        const QString temp = tmp.filePath(QStringLiteral("temp"));
        ASSERT_TRUE(QDir().mkpath(temp));
        const QString folder = tmp.filePath(QStringLiteral("demo"));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", tmp.path());
        env.insert("XDG_CONFIG_HOME", tmp.filePath("config"));
        env.insert("TMPDIR", temp);
        QProcess run;
        run.setProcessEnvironment(env);
        // Nothing allocated after the fork.
        const QByteArray point = QFile::encodeName(temp), filler = point + "/filler",
                         size = "size=8k";
        run.setChildProcessModifier([point, filler, size] {
            if (!testsupport::ownMountNamespace() || !testsupport::mountTmpfs(point, size) ||
                !testsupport::fillUp(filler))
                _exit(testsupport::kCannotSetUp);
        });
        run.start(QStringLiteral(ORVA_BINARY_DIR "/bin/") + c.tool,
                  c.arguments + QStringList{folder});
        ASSERT_TRUE(run.waitForFinished(120000));
        if (run.exitCode() == testsupport::kCannotSetUp) GTEST_SKIP() << "no mount namespace";
        EXPECT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();
        QSettings ini(folder + "/orva.ini", QSettings::IniFormat);
        EXPECT_EQ(ini.value("station/folder").toString(), "station");
    }
}

// The settings file a sample is given names the key its database was
// written with as it is, whatever the key holds: no comma makes it a list,
// no semicolon cuts it short, no blank at either end is lost.
TEST(DemoStationFolder, ItsSettingsFileNamesTheKeyAsItIs) {
    auto& settings = platform::Settings::instance();
    for (const QString& key :
         {QStringLiteral("5807"), QStringLiteral("a,b"), QStringLiteral("k;ey=1"),
          QStringLiteral(" spaced "), QStringLiteral("引号\"与\\反斜杠"),
          QStringLiteral("@Invalid()"), QStringLiteral("tab\there")}) {
        SCOPED_TRACE(key.toStdString());
        QTemporaryDir tmp;
        settings.setOverride(platform::Settings::kDatabaseKey, key);
        demo::writeStationIni(tmp.path());
        settings.clearOverrides();
        QString refused;
        ASSERT_TRUE(settings.loadNamed(tmp.filePath("orva.ini"), &refused, true))
            << refused.toStdString();
        EXPECT_EQ(settings.databaseKey().toStdString(), key.toStdString());
        EXPECT_EQ(settings.stationFolder(), tmp.filePath("station"));
        settings.load();
    }
}

// A run stopped while it writes leaves station/ without orva.ini: refused
// as somebody's data without --force, and replaced with it.
TEST(DemoStationFolder, ForceReplacesARunStoppedWhileItWrote) {
    QTemporaryDir tmp;
    const QString folder = tmp.filePath(QStringLiteral("big"));
    QProcess run;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", tmp.path());
    env.insert("XDG_CONFIG_HOME", tmp.filePath("config"));
    env.insert("XDG_DATA_HOME", tmp.filePath("data"));
    run.setProcessEnvironment(env);
    // As large as it comes: the readings take long after the database is made.
    run.start(QStringLiteral(ORVA_BINARY_DIR "/bin/orva-bigstation"),
              {folder, "--houses", "160", "--years", "30"});
    ASSERT_TRUE(run.waitForStarted());
    const QString database = folder + "/station/GrainInfor.mdb";
    while (!QFile::exists(database) && run.state() == QProcess::Running) QThread::msleep(10);
    ASSERT_EQ(run.state(), QProcess::Running) << run.readAllStandardError().toStdString();
    run.kill();
    ASSERT_TRUE(run.waitForFinished());
    ASSERT_FALSE(QFile::exists(folder + "/orva.ini"));

    EXPECT_TRUE(refusalOf(Writer::Big, folder, false).contains(QStringLiteral("不是空文件夹")));
    EXPECT_EQ(refusalOf(Writer::Big, folder, true).toStdString(), "");
    auto c = db::Connection::open(database, "5807");
    EXPECT_EQ(c->scalar("SELECT COUNT(*) FROM TestData").toInt(), 2 * 365);
    EXPECT_TRUE(QFile::exists(folder + "/orva.ini"));
}

// --force replaces only what an earlier run wrote: a station/ that is a link
// to a keeper's folder, another user's folder or a keeper's file is refused,
// and so is one holding anything it may not take away (a link at 地址 to a
// keeper's folder, which the new sample would be written through); what it
// holds (what the link leads to) stays whole, and nothing of the earlier
// sample is removed first, for the demo depot and the large station alike.
TEST(DemoStationFolder, ForceNeverRemovesThroughALinkNorAnotherUsersFolder) {
    enum class Station { LinkToKeepers, OtherUsers, KeepersFile, LinkInside };
    const struct {
        const char* name;
        Station station;
        Writer writer;
        const char* says;
    } cases[] = {
        {"demo: a link to a keeper's folder", Station::LinkToKeepers, Writer::Demo, "不会替换"},
        {"demo: another user's folder", Station::OtherUsers, Writer::Demo, "不会替换"},
        {"large station: a link to a keeper's folder", Station::LinkToKeepers, Writer::Big,
         "不会替换"},
        {"demo: a keeper's file", Station::KeepersFile, Writer::Demo, "不会替换"},
        {"demo: an earlier sample with a link inside to a keeper's folder", Station::LinkInside,
         Writer::Demo, "无法删除"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.station == Station::OtherUsers && ::geteuid() != 0) {
            std::printf("[ SKIPPED  ] %s: not root, no other user's folder to make\n", c.name);
            continue;
        }
        QTemporaryDir someones, keepers;
        ASSERT_TRUE(testsupport::writeBytes(someones.filePath("orva.ini"), "[station]\n"));
        const QString station = someones.filePath("station");
        ASSERT_TRUE(QDir().mkpath(keepers.filePath("photos")));
        for (const char* f : {"GrainInfor.mdb", "photos/silo.bmp"})
            ASSERT_TRUE(testsupport::writeBytes(keepers.filePath(f), f));
        switch (c.station) {
            case Station::LinkToKeepers:
                ASSERT_TRUE(QFile::link(keepers.path(), station));
                break;
            case Station::OtherUsers:
                ASSERT_TRUE(QDir().rename(keepers.path(), station));
                ASSERT_TRUE(QDir().mkpath(keepers.path()));  // removed with the temporary folder
                ASSERT_EQ(::chown(QFile::encodeName(station).constData(), 65534, 65534), 0);
                break;
            case Station::KeepersFile:
                ASSERT_TRUE(testsupport::writeBytes(station, "the keeper's notes"));
                break;
            case Station::LinkInside:
                ASSERT_TRUE(QDir().mkpath(station));
                for (const char* f : {"GrainInfor.mdb", "cwsj.mdb", "CwPz.mdb", "orva.bmp"})
                    ASSERT_TRUE(testsupport::writeBytes(station + "/" + f, f));
                ASSERT_TRUE(QFile::link(keepers.path(), station + QStringLiteral("/地址")));
                break;
        }
        const QStringList before =
            testsupport::treeOf(someones.path()) + testsupport::treeOf(keepers.path());
        const QString said = refusalOf(c.writer, someones.path(), true);
        EXPECT_TRUE(said.contains(QString::fromUtf8(c.says))) << said.toStdString();
        EXPECT_EQ(testsupport::treeOf(someones.path()) + testsupport::treeOf(keepers.path()),
                  before);
    }
}

// A folder someone else could change is never written into: another user's
// (made before the keeper's run, in the shared temporary folder), or one all
// may write, sticky or not. Its settings file could then be swapped for one
// running their program as the keeper.
TEST(DemoStationFolder, AFolderSomeoneElseCouldChangeIsNeverWrittenInto) {
    const struct {
        const char* name;
        mode_t mode;
        bool anothers;
        Writer writer;
        const char* says;
    } cases[] = {
        {"demo: another user's empty folder", 0755, true, Writer::Demo, "属于其他用户"},
        {"demo: the keeper's folder all may write", 0777, false, Writer::Demo,
         "其他用户也可以修改（权限 0777）"},
        {"large station: the keeper's sticky folder all may write", 01777, false, Writer::Big,
         "其他用户也可以修改（权限 01777）"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.anothers && ::geteuid() != 0) {
            std::printf("[ SKIPPED  ] %s: not root, no other user's folder to make\n", c.name);
            continue;
        }
        QTemporaryDir tmp;
        const QString folder = tmp.filePath("demo");
        ASSERT_TRUE(QDir().mkpath(folder));
        ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), c.mode), 0);
        if (c.anothers) {
            ASSERT_EQ(::chown(QFile::encodeName(folder).constData(), 65534, 65534), 0);
        }
        const QString said = refusalOf(c.writer, folder, false);
        EXPECT_TRUE(said.contains(folder) && said.contains(QString::fromUtf8(c.says)))
            << said.toStdString();
        EXPECT_TRUE(testsupport::treeOf(folder).isEmpty());
    }
}

// The settings sections show different wiring from store to store.
TEST_F(DemoStation, StorehousesDifferInWiringAndCableDirection) {
    EXPECT_EQ(count("SELECT COUNT(DISTINCT CableDirection) FROM WenSWz"), 3);
    EXPECT_EQ(count("SELECT COUNT(*) FROM WenSWz WHERE CableDirection IN (2, 3)"), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM WenSWz WHERE OnBoard = 0 AND TempSplitter > 0"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM BaoJinSZ"), count("SELECT COUNT(*) FROM StoreHouse"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM CanShuB"), 3);
}

// Splitters count from 1, as the layout editor numbers them; the serials of
// splitter k pair with its BuildType row of the same number.
TEST_F(DemoStation, SplittersAndTheirSerialsAreNumberedFromOne) {
    EXPECT_EQ(count("SELECT COUNT(*) FROM BuildType WHERE FxqNo < 1 OR FxqNo > 16"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Point WHERE FxqNo < 1"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Point p WHERE NOT EXISTS (SELECT 1 FROM BuildType t "
                    "WHERE t.HouseNo = p.FenjiNo AND t.FxqNo = p.FxqNo AND t.FxqDs > 0)"),
              0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM BuildType WHERE FxqHao <> FxqNo"), 0);
}

TEST_F(DemoStation, LayoutFilesToImport) {
    const QDir files(dir->filePath(QStringLiteral("station/布点文件")));
    QFile a01(files.filePath(QStringLiteral("A01.Gct")));
    ASSERT_TRUE(a01.open(QIODevice::ReadOnly));
    const QByteArray b = a01.readAll();
    ASSERT_EQ(b.size(), 448 + 3 * 10);
    auto at = [&b](int offset) { return qFromLittleEndian<qint16>(b.constData() + offset); };
    EXPECT_EQ(at(30), 2);  // unit
    EXPECT_EQ((QList<int>{at(24), at(26), at(28)}), (QList<int>{3, 5, 4}));
    EXPECT_EQ(at(32), 3);  // splitters
    EXPECT_EQ(at(36), 2);  // direction
    EXPECT_EQ((QList<int>{at(448 + 8), at(458 + 8), at(468 + 8)}), (QList<int>{4, 5, 6}));
    // Its name is a storehouse of the depot already.
    EXPECT_TRUE(files.exists(QStringLiteral("3号仓.Gct")));
    EXPECT_EQ(count("SELECT COUNT(*) FROM BuildInfor WHERE HouseNo = '3号仓'"), 1);
}

// What the grain records and the serial numbers show in the demo: 1号仓's
// history, 4号仓's placeholder rows and the address file of 1号仓's first
// splitter (a title line, then the repeater's serial and the points', one
// per line in pairs).
TEST_F(DemoStation, GrainHistoryPlaceholderAndAddressFile) {
    const auto history = conn->query(
        "SELECT strftime('%Y', DateOfOut), GrainCount FROM GrainInfo WHERE HouseNo = 1 "
        "ORDER BY CheakDate");
    ASSERT_EQ(history.size(), 3);
    EXPECT_NE(history[0][0].toString(), QStringLiteral("2158"));
    EXPECT_EQ(history[1][0].toString(), QStringLiteral("2158"));
    EXPECT_EQ(history[2][1].toDouble(), 200.0);
    EXPECT_EQ(conn->scalar("SELECT GrainCount FROM GrainInfoHS WHERE HouseNo = 1").toDouble(),
              history[1][1].toDouble());
    for (const char* table : {"GrainInfo", "GrainInfoHS"})
        EXPECT_EQ(conn->scalar(QString("SELECT strftime('%Y-%m-%d', DateOfOut) FROM %1 "
                                       "WHERE HouseNo = 4")
                                   .arg(table))
                      .toString(),
                  QStringLiteral("2098-01-01"));

    QFile f(dir->filePath(QStringLiteral("station/地址/1号.1.txt")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = f.readAll().split('\n');
    const int serials = count("SELECT COUNT(*) FROM Point WHERE FenjiNo = 1 AND FxqNo = 1");
    ASSERT_EQ(lines.size(), serials + 2);  // the title, the serials, the rest after the last CR LF
    for (int i = 1; i <= serials; ++i) EXPECT_EQ(lines[i].size(), 24) << i;
}

// The demo's grain records keep the rules a keeper's records keep, so that
// 粮情管理 works on them as on a depot's own: at most one current record and
// one open batch per storehouse, every batch harvested before it came in and
// checked between its intake and its out-date, a closed batch out before the
// batch in store came in, and the current record without an out-date.
TEST_F(DemoStation, GrainRecordsKeepTheStationsRules) {
    EXPECT_EQ(count("SELECT COUNT(*) FROM (SELECT HouseNo FROM GrainInfoHS GROUP BY HouseNo "
                    "HAVING COUNT(*) > 1)"),
              0);
    auto open = [](const QVariant& out) {
        const int y = out.toDateTime().date().year();
        return y == 2158 || y == 2098;
    };
    for (const auto& house : conn->query("SELECT HouseNu, HouseNo FROM BuildInfor")) {
        const int no = house[0].toInt();
        const std::string name = house[1].toString().toStdString();
        const auto rows = conn->query(
            "SELECT DateOfOut, DateOfIn, TheCrownOfTheYear, CheakDate, GrainCount FROM GrainInfo "
            "WHERE HouseNo = ? ORDER BY rowid",
            {no});
        QList<db::Row> openRows;
        for (const auto& r : rows)
            if (open(r[0])) openRows << r;
        ASSERT_EQ(openRows.size(), 1) << name;
        const QDateTime inStoreSince = openRows[0][1].toDateTime();
        for (const auto& r : rows) {
            const QDateTime out = r[0].toDateTime(), in = r[1].toDateTime(),
                            harvest = r[2].toDateTime(), check = r[3].toDateTime();
            EXPECT_LE(harvest, in) << name;
            EXPECT_LE(in, check) << name;
            if (open(r[0])) continue;
            EXPECT_LE(check, out) << name;
            // A take-out from the batch in store, or a batch out before it came.
            if (in == inStoreSince)
                EXPECT_GE(out, inStoreSince) << name;
            else
                EXPECT_LE(out, inStoreSince) << name;
        }
        const auto current = conn->query(
            "SELECT DateOfOut, GrainCount, DateOfIn FROM GrainInfoHS WHERE HouseNo = ?", {no});
        ASSERT_EQ(current.size(), 1) << name;
        // 入仓 leaves the current record's out-date empty; the layout editor's
        // placeholder carries its own.
        if (openRows[0][0].toDateTime().date().year() == 2158)
            EXPECT_TRUE(current[0][0].isNull()) << name;
        else
            EXPECT_EQ(current[0][0], openRows[0][0]) << name;
        EXPECT_EQ(current[0][1].toDouble(), openRows[0][4].toDouble()) << name;
        EXPECT_EQ(current[0][2], openRows[0][1]) << name;
    }
}

// Each address file of the demo, read as the sensor serial window reads it,
// puts the splitter's repeater into the repeater box and point k's serial
// into the box of point k.
TEST_F(DemoStation, AddressFilesReadBackIntoTheirOwnBoxes) {
    const QString station = dir->filePath(QStringLiteral("station"));
    const QStringList files =
        QDir(station + QStringLiteral("/地址")).entryList({QStringLiteral("*.txt")}, QDir::Files);
    ASSERT_FALSE(files.isEmpty());
    int read = 0;
    for (const auto& house : conn->query("SELECT HouseNu, HouseNo, FxqCount FROM BuildInfor")) {
        for (int k = 1; k <= house[2].toInt(); ++k) {
            const auto path =
                config::splitters::AddressFilePath(station, house[1].toString(), k).path;
            if (!QFile::exists(path)) continue;
            ++read;
            const auto file = config::splitters::readAddressFile(path);
            ASSERT_TRUE(file.ok) << path.toStdString();
            const auto boxes = config::splitters::serialsOfAddressLines(file.lines);
            config::splitters::SerialSet stored;
            for (const auto& r :
                 conn->query("SELECT PointNo, Serial FROM Point WHERE FenjiNo = ? AND FxqNo = ?",
                             {house[0], k}))
                stored[size_t(r[0].toInt())] = r[1].toString();
            EXPECT_TRUE(stored[0].startsWith(QStringLiteral("1F"))) << path.toStdString();
            for (size_t p = 0; p < stored.size(); ++p)
                EXPECT_EQ(boxes[p].toStdString(), stored[p].toStdString())
                    << path.toStdString() << " box " << p;
        }
    }
    EXPECT_EQ(read, files.size()) << "a file that belongs to no splitter";
}

// Every unit of the demo can be initialised: neither of its lines holds
// more serials than a line takes, the station builds its whole address
// table, and the splitter table shows the unit's main-line rows before its
// secondary-line ones, as its line rule keeps them. Unit 1 needs both lines.
TEST_F(DemoStation, EveryUnitCanBeInitialised) {
    using measure::init::kMaxRecordsPerLine;
    core::resetShared();
    core::SharedState& s = core::shared();
    core::OpenDatabase(s.data, dir->filePath("station"), "5807");
    const auto units = conn->query("SELECT DISTINCT FenjiNo FROM BuildInfor ORDER BY 1");
    ASSERT_EQ(units.size(), 3);
    for (const auto& u : units) {
        const int unit = u[0].toInt();
        int records[2] = {0, 0};
        for (const auto& r :
             conn->query("SELECT t.FxqZh <> 0, COUNT(*) FROM Point p "
                         "JOIN BuildType t ON t.HouseNo = p.FenjiNo AND t.FxqNo = p.FxqNo "
                         "JOIN BuildInfor b ON b.HouseNu = p.FenjiNo "
                         "WHERE b.FenjiNo = ? AND length(p.Serial) = 16 GROUP BY 1",
                         {unit}))
            records[r[0].toInt()] = r[1].toInt();
        EXPECT_LE(records[0], kMaxRecordsPerLine) << "unit " << unit;
        EXPECT_LE(records[1], kMaxRecordsPerLine) << "unit " << unit;

        const measure::init::AddressTable t =
            measure::init::BuildAddressTable(std::int16_t(unit), s);
        EXPECT_TRUE(t.ok()) << t.refusal().toStdString();
        EXPECT_EQ(t.records[0], records[0]) << "unit " << unit;
        EXPECT_EQ(t.records[1], records[1]) << "unit " << unit;
        EXPECT_EQ(measure::init::addressTableBytes(t.text).bytes.size(),
                  size_t(measure::init::kTableBytes));
        if (unit == 1) {
            EXPECT_GT(t.records[0], 0);
            EXPECT_GT(t.records[1], 0);
        }

        std::vector<int> lines;
        for (const auto& row : config::splitters::FillSplitterRows(unit, s))
            lines.push_back(row.line);
        EXPECT_TRUE(std::is_sorted(lines.begin(), lines.end())) << "unit " << unit;
    }
    core::CloseDatabase(s.data);
    core::resetShared();
}

// The line assignment for other depots: the large station's units all fit,
// a unit whose serials fill both lines is refused.
TEST(DemoSplitterLines, EveryUnitFitsOrTheStationIsRefused) {
    auto lineLoads = [](const QList<demo::HouseSpec>& houses) {
        QMap<int, std::array<int, 2>> load;
        for (const auto& h : houses) {
            for (int r : h.splitterRecords()) load[h.unit][h.secondaryLine ? 1 : 0] += r;
        }
        return load;
    };
    QList<demo::HouseSpec> big = demo::bigStationHouses(10);
    big.append(demo::bigStationSilo(10));
    ASSERT_NO_THROW(demo::assignSplitterLines(big));
    const auto load = lineLoads(big);
    EXPECT_EQ(load.size(), 3);
    for (auto it = load.begin(); it != load.end(); ++it) {
        EXPECT_LE(it.value()[0], measure::init::kMaxRecordsPerLine) << "unit " << it.key();
        EXPECT_LE(it.value()[1], measure::init::kMaxRecordsPerLine) << "unit " << it.key();
    }
    EXPECT_GT(load[1][1], 0) << "five storehouses need the secondary line";

    // Three storehouses of 12 splitters with repeaters, 192 serials each.
    QList<demo::HouseSpec> full(3);
    for (int i = 0; i < 3; ++i) {
        full[i].no = i + 1;
        full[i].rows = 6, full[i].cols = 6, full[i].layers = 5;
        full[i].repeaterSerials = true;
    }
    EXPECT_THROW(demo::assignSplitterLines(full), std::runtime_error);
    full.removeLast();
    ASSERT_NO_THROW(demo::assignSplitterLines(full));
    EXPECT_FALSE(full[0].secondaryLine);
    EXPECT_TRUE(full[1].secondaryLine);
}
