// Configuration backup and restore between a keyed station database and a
// plain configuration file.
#include <gtest/gtest.h>

#include <cstdio>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "backup/config/config_copy.h"
#include "backup/config/config_restore.h"
#include "core/data/delivered_rows.h"
#include "core/data/schema.h"
#include "tests/support/station.h"

using namespace backup;

namespace {

struct Config : ::testing::Test {
    testsupport::Station station{testsupport::Station::kSchemaOnly};
    QString configPath;
    std::shared_ptr<db::Connection> config;

    void SetUp() override {
        station.addStorehouse({1, QStringLiteral("1号仓"), 1});
        station.addStorehouse({2, QStringLiteral("2号仓"), 2, 2, 2, 3, 1, 1});
        station.addSettingsRow();
        station.insert("BuildType", {{"HouseNo", 1}, {"FxqNo", 1}, {"FxqDs", 12}});
        station.insert("CanShuB", {{"FenJi", 1}, {"Param1", 100}, {"Param2", -4}});
        configPath = QDir(station.folder()).filePath("CwPz.mdb");
        core::createConfigBackupFile(configPath);
        config = db::Connection::open(configPath, QString());
    }
    db::Connection& main() { return station.conn(); }

    // Every row of the seven tables as stored, in table order.
    QList<QList<QVariant>> snapshot(db::Connection& c) {
        QList<QList<QVariant>> all;
        for (const QString& t : config::configOrder()) {
            all << QList<QVariant>{t};
            for (const db::Row& r : c.query("SELECT * FROM \"" + t + "\" ORDER BY rowid")) all << r;
        }
        return all;
    }
};

}  // namespace

TEST_F(Config, RoundTripLeavesTheTablesAsTheyWere) {
    config->exec("INSERT INTO ZZjyTable VALUES (1, 'x')");
    const auto before = snapshot(main());
    config::backupTables(main(), *config);
    EXPECT_EQ(snapshot(*config), before);
    EXPECT_EQ(config->scalar("SELECT COUNT(*) FROM ZZjyTable").toInt(), 0);
    // A second backup replaces, never duplicates.
    config::backupTables(main(), *config);
    EXPECT_EQ(snapshot(*config), before);

    // The keeper changes the configuration, then restores the backup.
    main().exec("DELETE FROM WenSWz");
    main().exec("UPDATE CanShuA SET HighPoint = 99");
    station.addStorehouse({3, QStringLiteral("3号仓"), 3});
    ASSERT_EQ(config::checkConfigTables(main(), *config), "");
    config::restoreTables(*config, main());
    EXPECT_EQ(snapshot(main()), before);
    EXPECT_EQ(main().scalar("SELECT COUNT(*) FROM BaoJinSZ").toInt(), 3);  // not a config table
}

TEST_F(Config, BadConfigurationFilesAreRefused) {
    config::backupTables(main(), *config);
    config.reset();
    const auto before = snapshot(main());
    struct Case {
        const char* name;
        std::function<void(const QString&)> spoil;
    } cases[] = {
        {"missing table",
         [](const QString& p) { db::Connection::open(p, QString())->exec("DROP TABLE WenSWz"); }},
        {"columns out of order",
         [](const QString& p) {
             auto c = db::Connection::open(p, QString());
             c->exec("DROP TABLE CanShuB");
             c->exec(
                 "CREATE TABLE CanShuB (Param1 SMALLINT, FenJi SMALLINT, Param2 SMALLINT, "
                 "Param3 SMALLINT, Param4 SMALLINT)");
         }},
        {"column missing",
         [](const QString& p) {
             auto c = db::Connection::open(p, QString());
             c->exec("DROP TABLE StoreName");
             c->exec("CREATE TABLE StoreName (StoreCode TEXT)");
         }},
        {"not a database",
         [](const QString& p) {
             QFile f(p);
             f.open(QIODevice::WriteOnly);
             f.write(QByteArray(4096, 'x'));
         }},
        {"keyed file",
         [](const QString& p) {
             QFile::remove(p);
             auto c = db::Connection::open(p, "5807", true);
             core::createConfigBackupSchema(*c);
         }},
    };
    for (const Case& c : cases) {
        const QString path = QDir(station.folder()).filePath(QString::fromLatin1(c.name) + ".mdb");
        ASSERT_TRUE(QFile::copy(configPath, path));
        c.spoil(path);
        const QString message = config::checkConfigFile(main(), path);
        EXPECT_TRUE(message.contains(QDir::toNativeSeparators(path)))
            << c.name << ": " << message.toStdString();
        if (c.name == std::string("not a database") || c.name == std::string("keyed file")) {
            EXPECT_EQ(message,
                      "配置文件" + QDir::toNativeSeparators(path) +
                          "不能使用:该文件不是配置数据库,或者已经损坏。没有恢复任何配置。");
        }
    }
    EXPECT_EQ(config::checkConfigFile(main(), configPath), "");
    EXPECT_EQ(snapshot(main()), before);
}

// A copy that would leave the station unable to start, without storehouses
// or with rows the layout editor would refuse is refused, naming the table
// (and the first bad row), before anything is written.
TEST_F(Config, CopiesTheStationCouldNotRunOnAreRefused) {
    config::backupTables(main(), *config);
    config.reset();
    const auto before = snapshot(main());
    const struct {
        const char* name;
        const char* spoil;  // SQL on the copy
        const char* says;
    } cases[] = {
        {"unfilled copy",
         "DELETE FROM BuildInfor; DELETE FROM BuildType; DELETE FROM StoreHouse; "
         "DELETE FROM StoreName; DELETE FROM CanShuA; DELETE FROM CanShuB; DELETE FROM WenSWz",
         "表BuildInfor没有数据,恢复后测温系统将没有仓房"},
        {"no depot name", "DELETE FROM StoreName", "表StoreName没有数据,恢复后测温软件将无法启动"},
        {"no storehouse rows", "DELETE FROM StoreHouse", "表StoreHouse没有数据"},
        {"no settings row", "DELETE FROM CanShuA", "表CanShuA没有数据"},
        {"grid of 32767", "UPDATE BuildInfor SET BudianLong = 32767, BudianWidth = 32767",
         "表BuildInfor第1行(1号仓):测温点数"},
        {"negative width", "UPDATE BuildInfor SET BudianWidth = -4 WHERE HouseNu = 2",
         "表BuildInfor第2行(2号仓):宽/电缆数必须是大于0的整数"},
        {"unit 0", "UPDATE BuildInfor SET FenjiNo = 0", "第1行(1号仓):分机号必须是1到32的整数"},
        {"unit 999", "UPDATE BuildInfor SET FenjiNo = 999 WHERE HouseNu = 2",
         "第2行(2号仓):分机号必须是1到32的整数"},
        {"text for layers", "UPDATE BuildInfor SET BudianHeigh = 'abc'",
         "表BuildInfor第1行BudianHeigh列的值“abc”不是数字"},
        {"empty name", "UPDATE BuildInfor SET HouseNo = ' ' WHERE HouseNu = 2",
         "第2行():您的输入为空"},
        {"same name twice", "UPDATE BuildInfor SET HouseNo = '1号仓' WHERE HouseNu = 2",
         "第2行(1号仓):已有同名仓房"},
        {"same number twice", "UPDATE BuildInfor SET HouseNu = 1", "第2行(2号仓):仓编号1重复"},
        {"bad correction", "UPDATE BuildInfor SET TempCorrection = 99", "温度修正值"},
        {"text in the settings", "UPDATE CanShuA SET HighPoint = 'hot'",
         "表CanShuA第1行HighPoint列的值“hot”不是数字"},
        {"fraction in a whole column", "UPDATE WenSWz SET CableDirection = 2.5",
         "表WenSWz第1行CableDirection列的值“2.5”不是整数"},
        {"beyond a byte", "UPDATE WenSWz SET CableDirection = 300 WHERE HouseNo = 2",
         "表WenSWz第2行CableDirection列的值“300”超出该列的范围"},
        {"blob for a number", "UPDATE CanShuB SET Param1 = x'00'", "表CanShuB第1行Param1列"},
        // Values no settings window takes: a unit type sizing records of no
        // points, or of fewer than the units deliver; a unit no host has.
        {"unit type -100", "UPDATE CanShuA SET UnitType = -100",
         "表CanShuA第1行UnitType列（检测设置的分机类型）的值“-100”不是512、256或255"},
        {"unit type 16", "UPDATE CanShuA SET UnitType = 16",
         "表CanShuA第1行UnitType列（检测设置的分机类型）的值“16”不是512、256或255"},
        {"no unit type", "UPDATE CanShuA SET UnitType = NULL",
         "UnitType列（检测设置的分机类型）为空，应为512、256或255"},
        {"wait of nine hours", "UPDATE CanShuA SET WaitTime = 32767",
         "WaitTime列（检测设置的等待时间）的值“32767”不是4到50的整数"},
        {"high point below the low", "UPDATE CanShuA SET HighPoint = -5",
         "HighPoint列（分析设置的高温点）的值“-5”低于低温点16"},
        {"unit 33", "UPDATE CanShuB SET FenJi = 33",
         "表CanShuB第1行FenJi列（检测设置的分机选择）的值“33”不是1到32的整数"},
        // Text beyond its column, and what runs or stands for rows: a
        // trigger would run on every later backup into the file.
        {"256 characters", "UPDATE StoreName SET StoreName = hex(zeroblob(128))",
         "表StoreName第1行StoreName列的值“00000000000000000000…”长于255个字符"},
        {"blob for a text", "UPDATE StoreHouse SET HouseType = x'00' WHERE HouseNo = 2",
         "表StoreHouse第2行HouseType列的值“二进制数据”不是文本"},
        {"trigger", "CREATE TRIGGER empty AFTER INSERT ON WenSWz BEGIN DELETE FROM StoreName; END",
         "文件中有配置备份不会有的触发器"},
        {"view", "CREATE VIEW names AS SELECT * FROM StoreName", "文件中有配置备份不会有的视图"},
        {"index", "CREATE INDEX byHouse ON WenSWz (HouseNo)", "文件中有配置备份不会有的索引"},
    };
    for (const auto& c : cases) {
        const QString path = QDir(station.folder()).filePath(QString::fromLatin1(c.name) + ".mdb");
        ASSERT_TRUE(QFile::copy(configPath, path));
        db::Connection::open(path, QString())->exec(QString::fromUtf8(c.spoil));
        const QString message = config::checkConfigFile(main(), path);
        EXPECT_TRUE(message.contains(QString::fromUtf8(c.says)))
            << c.name << ": " << message.toStdString();
        EXPECT_TRUE(message.startsWith("配置文件" + QDir::toNativeSeparators(path) + "不能使用:"))
            << c.name;
        EXPECT_TRUE(message.endsWith("没有恢复任何配置。")) << c.name;
    }
    // The copy as made (its spares, sensor positions and correction missing,
    // which the editor fills with its defaults) passes, and so does a text of
    // 255 characters and a table the station never takes.
    EXPECT_EQ(config::checkConfigFile(main(), configPath), "");
    const QString full = QDir(station.folder()).filePath("full.mdb");
    ASSERT_TRUE(QFile::copy(configPath, full));
    db::Connection::open(full, QString())
        ->exec(
            "UPDATE StoreName SET StoreName = hex(zeroblob(127)) || 'x'; CREATE TABLE Extra (x)");
    EXPECT_EQ(config::checkConfigFile(main(), full), "");
    EXPECT_EQ(snapshot(main()), before);
}

TEST_F(Config, FailureMidRestoreChangesNothing) {
    config::backupTables(main(), *config);
    config->exec("INSERT INTO StoreName VALUES ('0002', 'x')");
    const auto before = snapshot(main());
    // The sixth table of the order fails once the first five are replaced.
    main().exec(
        "CREATE TRIGGER refuse BEFORE INSERT ON StoreName "
        "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    EXPECT_THROW(config::restoreTables(*config, main()), db::DbError);
    EXPECT_EQ(snapshot(main()), before);
}

TEST_F(Config, FailedBackupLeavesTheConfigurationFile) {
    config::backupTables(main(), *config);
    const auto saved = snapshot(*config);
    main().exec("INSERT INTO StoreName VALUES ('0003', 'y')");
    config->exec(
        "CREATE TRIGGER refuse BEFORE INSERT ON WenSWz "
        "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    EXPECT_THROW(config::backupTables(main(), *config), db::DbError);
    EXPECT_EQ(snapshot(*config), saved);
}

// The handed-in file is read once: one put under its name after the check is
// never restored, and the station's own file is made from the rows restored,
// never copied from what was handed in.
TEST_F(Config, RestoreTakesTheCheckedCopyAlone) {
    config::backupTables(main(), *config);
    config->exec("CREATE TABLE Extra (x)");
    config.reset();
    const auto before = snapshot(main());
    QTemporaryDir folder;
    const QString handedIn = folder.filePath("CwPz.mdb");
    ASSERT_TRUE(QFile::copy(configPath, handedIn));
    // A copy that would fail its check, with a trigger that empties StoreName.
    const QString spoiled = folder.filePath("spoiled.mdb");
    ASSERT_TRUE(QFile::copy(configPath, spoiled));
    db::Connection::open(spoiled, QString())
        ->exec(
            "CREATE TRIGGER empty AFTER INSERT ON WenSWz BEGIN DELETE FROM StoreName; END;"
            "UPDATE StoreName SET StoreName = hex(zeroblob(5000))");
    main().exec("UPDATE CanShuA SET HighPoint = 99");

    const config::ConfigRestore r = config::restoreConfigFile(main(), handedIn, configPath, [&] {
        ASSERT_EQ(::rename(QFile::encodeName(spoiled).constData(),
                           QFile::encodeName(handedIn).constData()),
                  0);
    });
    ASSERT_EQ(r.status, config::ConfigRestore::Restored) << r.message.toStdString();
    EXPECT_EQ(snapshot(main()), before);

    auto kept = db::Connection::open(configPath, QString());
    EXPECT_EQ(snapshot(*kept), before);
    EXPECT_EQ(kept->scalar("SELECT COUNT(*) FROM sqlite_master WHERE name <> 'ZZjyTable'").toInt(),
              7);
    // A later backup into it keeps every row.
    config::backupTables(main(), *kept);
    EXPECT_EQ(snapshot(*kept), before);
}
