// Configuration backup and restore between a keyed station database and a
// plain configuration file.
#include <gtest/gtest.h>

#include <cstdio>

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "backup/config/config_copy.h"
#include "backup/config/config_limits.h"
#include "backup/config/config_restore.h"
#include "backup/config/taken_config.h"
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
    const QString noDatabase = QStringLiteral("该文件不是配置数据库，或者已经损坏");
    // Something other than a file at the name: nothing is waited on or read.
    const auto replaceBy = [](const std::function<bool(const QByteArray&)>& make) {
        return [make](const QString& p) {
            QFile::remove(p);
            ASSERT_TRUE(make(QFile::encodeName(p)));
        };
    };
    const qint64 bound = config::maxConfigFileBytes(main());
    // What the bound is, worked out from the seven tables' most rows and
    // their columns (a text 4 × 255 + 9 bytes, another cell 9, a row 32
    // more): BuildInfor 352 × 6332, BuildType 5632 × 77, StoreHouse
    // 352 × 2153, CanShuA 4355, CanShuB 32 × 77, StoreName 2090, WenSWz
    // 352 × 167, in all 3 488 077 bytes; twice that, and a megabyte for the
    // file's own pages.
    EXPECT_EQ(bound, 8024730);
    struct Case {
        const char* name;
        std::function<void(const QString&)> spoil;
        QString says;
    } cases[] = {
        {"missing table",
         [](const QString& p) { db::Connection::open(p, QString())->exec("DROP TABLE WenSWz"); },
         "缺少表WenSWz"},
        {"columns out of order",
         [](const QString& p) {
             auto c = db::Connection::open(p, QString());
             c->exec("DROP TABLE CanShuB");
             c->exec(
                 "CREATE TABLE CanShuB (Param1 SMALLINT, FenJi SMALLINT, Param2 SMALLINT, "
                 "Param3 SMALLINT, Param4 SMALLINT)");
         },
         "表CanShuB的列与主数据库不一致（应为FenJi,Param1,Param2,Param3,Param4）"},
        {"column missing",
         [](const QString& p) {
             auto c = db::Connection::open(p, QString());
             c->exec("DROP TABLE StoreName");
             c->exec("CREATE TABLE StoreName (StoreCode TEXT)");
         },
         "表StoreName的列"},
        {"not a database",
         [](const QString& p) {
             QFile f(p);
             f.open(QIODevice::WriteOnly);
             f.write(QByteArray(4096, 'x'));
         },
         noDatabase},
        {"keyed file",
         [](const QString& p) {
             QFile::remove(p);
             auto c = db::Connection::open(p, "5807", true);
             core::createConfigBackupSchema(*c);
         },
         noDatabase},
        {"a pipe",
         replaceBy([](const QByteArray& p) { return ::mkfifo(p.constData(), 0600) == 0; }),
         noDatabase},
        {"a link to a device",
         replaceBy([](const QByteArray& p) { return ::symlink("/dev/zero", p.constData()) == 0; }),
         noDatabase},
        {"a folder",
         replaceBy([](const QByteArray& p) { return ::mkdir(p.constData(), 0700) == 0; }),
         noDatabase},
        // A sound copy with a sparse tail one byte past the largest
        // configuration: refused by its size, unread.
        {"larger than any configuration",
         [bound](const QString& p) { ASSERT_TRUE(QFile(p).resize(bound + 1)); },
         QStringLiteral("该文件有%1字节，测温系统的配置文件最多%2字节").arg(bound + 1).arg(bound)},
    };
    for (const Case& c : cases) {
        const QString path = QDir(station.folder()).filePath(QString::fromLatin1(c.name) + ".mdb");
        ASSERT_TRUE(QFile::copy(configPath, path));
        c.spoil(path);
        // The file as handed in, then the cause.
        const QString message = config::checkConfigFile(main(), path);
        EXPECT_TRUE(
            message.startsWith("配置文件" + QDir::toNativeSeparators(path) + "不能使用：" + c.says))
            << c.name << ": " << message.toStdString();
        EXPECT_TRUE(message.endsWith("。没有恢复任何配置。")) << c.name;
    }
    // The sound copy, and one just within the bound, pass.
    EXPECT_EQ(config::checkConfigFile(main(), configPath), "");
    const QString roomy = QDir(station.folder()).filePath("roomy.mdb");
    ASSERT_TRUE(QFile::copy(configPath, roomy));
    ASSERT_TRUE(QFile(roomy).resize(bound));
    EXPECT_EQ(config::checkConfigFile(main(), roomy), "");
    EXPECT_EQ(snapshot(main()), before);
}

// A file that reads longer than its size said when it was measured (one
// grown meanwhile; this process's map in /proc, sized 0 until read, stands
// for it): read no further than the bound and a byte, and refused.
TEST(TakenConfig, AFileGrownAfterItsSizeIsReadNoFurtherThanTheBound) {
    const QString grown = QStringLiteral("/proc/%1/maps").arg(::getpid());
    ASSERT_EQ(QFileInfo(grown).size(), 0);
    const config::TakenConfig taken(grown, 100);
    EXPECT_EQ(taken.copy(), nullptr);
    EXPECT_EQ(taken.refusal().toStdString(),
              "该文件有101字节，测温系统的配置文件最多100字节，它不是配置备份");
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
         "表BuildInfor没有数据，恢复后测温系统将没有仓房"},
        {"no depot name", "DELETE FROM StoreName", "表StoreName没有数据，恢复后测温软件将无法启动"},
        {"no storehouse rows", "DELETE FROM StoreHouse", "表StoreHouse没有数据"},
        {"no settings row", "DELETE FROM CanShuA", "表CanShuA没有数据"},
        // A refused value is told by the window and box that store it, then
        // its table, row and column: the layout editor's own check of a row
        // too.
        {"grid of 32767", "UPDATE BuildInfor SET BudianLong = 32767, BudianWidth = 32767",
         "：仓房布点中仓编号1的“长/圈数”（表BuildInfor第1行BudianLong列）的值“32767”不是1到512的"
         "整数。"},
        {"grid of 16 × 16 × 16",
         "UPDATE BuildInfor SET BudianLong = 16, BudianWidth = 16, "
         "BudianHeigh = 16",
         "：仓房布点中仓编号1的布点（表BuildInfor第1行）：“长/圈数”（BudianLong列）的值“16”、"
         "“宽/电缆数”（BudianWidth列）的值“16”、“高/层数”（BudianHeigh列）的值“16”，"
         "共4096个测温点，超过512个。"},
        {"negative width", "UPDATE BuildInfor SET BudianWidth = -4 WHERE HouseNu = 2",
         "：仓房布点中仓编号2的“宽/电缆数”（表BuildInfor第2行BudianWidth列）的值“-4”不是1到512的"
         "整数。"},
        {"unit 0", "UPDATE BuildInfor SET FenjiNo = 0",
         "：仓房布点中仓编号1的“分机号”（表BuildInfor第1行FenjiNo列）的值“0”不是1到32的整数。"},
        {"unit 999", "UPDATE BuildInfor SET FenjiNo = 999 WHERE HouseNu = 2",
         "：仓房布点中仓编号2的“分机号”（表BuildInfor第2行FenjiNo列）的值“999”不是1到32的整数。"},
        {"text for layers", "UPDATE BuildInfor SET BudianHeigh = 'abc'",
         "仓房布点中仓编号1的“高/层数”（表BuildInfor第1行BudianHeigh列）的值“abc”不是数字"},
        {"empty name", "UPDATE BuildInfor SET HouseNo = ' ' WHERE HouseNu = 2",
         "：仓房布点中仓编号2的“仓名称”（表BuildInfor第2行HouseNo列）没有值，应是不超过255个字符的"
         "文字。"},
        {"bad correction", "UPDATE BuildInfor SET TempCorrection = 99",
         "：仓房布点中仓编号1的“温度修正值”（表BuildInfor第1行TempCorrection列）的值“99”不是0到20"
         "之间的数。"},
        // A spare the editor carries through, blank: it has no box.
        {"blank spare", "UPDATE BuildInfor SET Spare1 = ' ' WHERE HouseNu = 2",
         "：表BuildInfor第2行Spare1列没有值，应是不超过255个字符的文字。"},
        // Values each within its column's type, outside what the window that
        // stores it takes.
        {"outside position 5", "UPDATE BuildInfor SET WaiWS = 5",
         "：仓房布点中仓编号1的“外温/湿位置”（表BuildInfor第1行WaiWS列）的值“5”不是0到4的整数。"},
        {"kind 3", "UPDATE BuildInfor SET HouseKind = 3 WHERE HouseNu = 2",
         "仓房布点中仓编号2的“仓类型”（表BuildInfor第2行HouseKind列）的值“3”不是0到2的整数"},
        {"plan place left of the plan", "UPDATE BuildInfor SET PlanLeft = -100",
         "位置调整中仓编号1的“仓房按钮的左边距”（表BuildInfor第1行PlanLeft列）的值“-"
         "100”不是0到32767的整数"},
        {"splitter of 32767 points", "UPDATE BuildType SET FxqDs = 32767",
         "分线器设置中仓编号1的“点数”（表BuildType第1行FxqDs列）的值“32767”不是0到512的整数"},
        {"splitter numbered 0", "UPDATE BuildType SET FxqNo = 0",
         "分线器设置中仓编号1的“逻辑编号”（表BuildType第1行FxqNo列）的值“0”不是1到16的整数"},
        {"storehouse number -1", "UPDATE StoreHouse SET HouseNo = -1 WHERE HouseName = '1号仓'",
         "仓房信息中的“仓库编号”（表StoreHouse第1行HouseNo列）的值“-1”不是1到32767的整数"},
        {"length below 0", "UPDATE StoreHouse SET Dim1 = -5",
         "仓房信息中仓编号1的“长”（表StoreHouse第1行Dim1列）的值“-5”不是大于0且不超过1000的数"},
        {"no width", "UPDATE StoreHouse SET Dim2 = 0 WHERE HouseNo = 2",
         "仓房信息中仓编号2的“宽”（表StoreHouse第2行Dim2列）的值“0”不是大于0且不超过1000的数"},
        {"capacity below 0", "UPDATE StoreHouse SET StoreCount = -2000000000",
         "仓房信息中仓编号1的“设计容量”（表StoreHouse第1行StoreCount列）的值“-"
         "2000000000”不是0到1000000的整数"},
        {"cable direction 7", "UPDATE WenSWz SET CableDirection = 7",
         "检测设置中仓编号1的“电缆方向”（表WenSWz第1行CableDirection列）的值“7”不是1到4的整数"},
        // 检测设置 stores nothing while its 电阻 box is empty, and greys the
        // box under 温度测量.
        {"empty resistance", "UPDATE CanShuA SET Resistance = ''",
         "：检测设置中的“电阻”（表CanShuA第1行Resistance列）没有值，应是不超过255个字符的文字。"},
        {"blank resistance", "UPDATE CanShuA SET Resistance = '   '",
         "：检测设置中的“电阻”（表CanShuA第1行Resistance列）没有值"},
        {"no resistance", "UPDATE CanShuA SET Resistance = NULL",
         "：检测设置中的“电阻”（表CanShuA第1行Resistance列）没有值"},
        {"empty depot name", "UPDATE StoreName SET StoreName = ''",
         "库名设置中的“设置库名”（表StoreName第1行StoreName列）没有值，应是不超过255个字符的文字"},
        {"text in the settings", "UPDATE CanShuA SET HighPoint = 'hot'",
         "分析设置中的“高温点”（表CanShuA第1行HighPoint列）的值“hot”不是数字"},
        {"fraction in a whole column", "UPDATE WenSWz SET CableDirection = 2.5",
         "检测设置中仓编号1的“电缆方向”（表WenSWz第1行CableDirection列）的值“2.5”不是整数"},
        {"beyond a byte", "UPDATE WenSWz SET CableDirection = 300 WHERE HouseNo = 2",
         "（表WenSWz第2行CableDirection列）的值“300”超出该列的范围"},
        {"blob for a number", "UPDATE CanShuB SET Param1 = x'00'",
         "检测设置中分机1的“参数1”（表CanShuB第1行Param1列）"},
        // Values no settings window takes: a unit type sizing records of no
        // points, or of fewer than the units deliver; a unit no host has.
        {"unit type -100", "UPDATE CanShuA SET UnitType = -100",
         "检测设置中的“分机类型”（表CanShuA第1行UnitType列）的值“-100”不是512、256或255"},
        {"unit type 16", "UPDATE CanShuA SET UnitType = 16",
         "检测设置中的“分机类型”（表CanShuA第1行UnitType列）的值“16”不是512、256或255"},
        {"no unit type", "UPDATE CanShuA SET UnitType = NULL",
         "“分机类型”（表CanShuA第1行UnitType列）没有值，应是512、256或255"},
        {"wait of nine hours", "UPDATE CanShuA SET WaitTime = 32767",
         "“等待时间”（表CanShuA第1行WaitTime列）的值“32767”不是4到50的整数"},
        {"high point below the low", "UPDATE CanShuA SET HighPoint = -5",
         "“高温点”（表CanShuA第1行HighPoint列）的值“-5”低于低温点16"},
        {"unit 33", "UPDATE CanShuB SET FenJi = 33",
         "检测设置中的“分机选择”（表CanShuB第1行FenJi列）的值“33”不是1到32的整数"},
        // Text beyond its column, and what runs or stands for rows: a
        // trigger would run on every later backup into the file.
        {"256 characters", "UPDATE StoreName SET StoreName = hex(zeroblob(128))",
         "库名设置中的“设置库名”（表StoreName第1行StoreName列）的值“00000000000000000000…”"
         "长于255个字符"},
        {"a name of 256 characters",
         "UPDATE BuildInfor SET HouseNo = hex(zeroblob(128)) WHERE HouseNu = 2; "
         "UPDATE StoreHouse SET HouseName = hex(zeroblob(128)) WHERE HouseNo = 2",
         "仓房布点中仓编号2的“仓名称”（表BuildInfor第2行HouseNo列）的值“00000000000000000000…”"
         "长于255个字符"},
        {"a spare of 256 characters", "UPDATE BuildInfor SET Spare3 = hex(zeroblob(128))",
         "：表BuildInfor第1行Spare3列的值“00000000000000000000…”长于255个字符"},
        {"blob for a text", "UPDATE StoreHouse SET HouseType = x'00' WHERE HouseNo = 2",
         "仓房信息中仓编号2的“仓库编码”（表StoreHouse第2行HouseType列）的值“二进制数据”不是文本"},
        {"trigger", "CREATE TRIGGER empty AFTER INSERT ON WenSWz BEGIN DELETE FROM StoreName; END",
         "文件中有配置备份不会有的触发器"},
        {"view", "CREATE VIEW names AS SELECT * FROM StoreName", "文件中有配置备份不会有的视图"},
        {"index", "CREATE INDEX byHouse ON WenSWz (HouseNo)", "文件中有配置备份不会有的索引"},
        {"virtual table", "CREATE VIRTUAL TABLE boxes USING rtree(id, x0, x1)",
         "文件中有配置备份不会有的虚拟表"},
        // Its rows lie in its key's index, without the row numbers the
        // station reads a table by.
        {"table without rowid",
         "DROP TABLE CanShuB; CREATE TABLE CanShuB (FenJi SMALLINT PRIMARY KEY, Param1 SMALLINT, "
         "Param2 SMALLINT, Param3 SMALLINT, Param4 SMALLINT) WITHOUT ROWID",
         "：表CanShuB是配置备份不会有的无行号表（WITHOUT ROWID）。"},
        // Known by what it is: its text is no match for "CREATE VIRTUAL".
        {"virtual table with two blanks",
         "CREATE VIRTUAL TABLE boxes USING rtree(id, x0, x1); PRAGMA writable_schema = 1; "
         "UPDATE sqlite_master SET sql = replace(sql, 'CREATE VIRTUAL', 'CREATE  VIRTUAL') "
         "WHERE name = 'boxes'",
         "文件中有配置备份不会有的虚拟表"},
        // Keys as the windows keep them: a storehouse's number and name once
        // in BuildInfor and once in StoreHouse, the two agreeing.
        {"same name twice", "UPDATE BuildInfor SET HouseNo = '1号仓' WHERE HouseNu = 2",
         "第2行（1号仓）：已有同名仓房"},
        {"same number twice", "UPDATE BuildInfor SET HouseNu = 1", "第2行（2号仓）：仓编号1重复"},
        {"a storehouse twice in StoreHouse",
         "INSERT INTO StoreHouse SELECT * FROM StoreHouse WHERE HouseNo = 1",
         "表StoreHouse第3行（仓编号1）：仓编号1重复"},
        {"StoreHouse names it otherwise",
         "UPDATE StoreHouse SET HouseName = '二号仓' WHERE HouseNo = 2",
         "表StoreHouse第2行（仓编号2）：仓名称是“二号仓”，表BuildInfor第2行中是“2号仓”"},
        {"StoreHouse misses a storehouse", "DELETE FROM StoreHouse WHERE HouseNo = 2",
         "表StoreHouse中没有表BuildInfor第2行的仓房（仓编号2，2号仓）"},
        {"StoreHouse has one more", "UPDATE StoreHouse SET HouseNo = 7 WHERE HouseNo = 2",
         "表StoreHouse第2行（仓编号7）：表BuildInfor中没有这个仓房"},
        {"a splitter twice", "INSERT INTO BuildType (HouseNo, FxqNo, FxqDs) VALUES (1, 1, 12)",
         "表BuildType第2行（仓编号1）：分线器1重复"},
        {"17 splitters",
         "WITH RECURSIVE k(n) AS (SELECT 2 UNION ALL SELECT n + 1 FROM k WHERE n < 17) "
         "INSERT INTO BuildType (HouseNo, FxqNo, FxqDs) SELECT 1, n, 0 FROM k",
         "分线器设置中仓编号1的“逻辑编号”（表BuildType第17行FxqNo列）的值“17”不是1到16的整数"},
        // Splitters and wiring of a storehouse the layout lacks: its 删除
        // takes them, and a storehouse added later under the number would
        // meet them as its own.
        {"splitter of a storehouse the layout lacks",
         "INSERT INTO BuildType (HouseNo, FxqNo, FxqDs) VALUES (7, 1, 12)",
         "：表BuildType第2行（仓编号7）：表BuildInfor中没有这个仓房。"},
        {"wiring of a storehouse the layout lacks", "INSERT INTO WenSWz (HouseNo) VALUES (7)",
         "：表WenSWz第3行（仓编号7）：表BuildInfor中没有这个仓房。"},
        {"a storehouse twice in WenSWz",
         "INSERT INTO WenSWz SELECT * FROM WenSWz WHERE HouseNo = 2",
         "表WenSWz第3行（仓编号2）：仓编号2重复"},
        {"a unit twice", "INSERT INTO CanShuB (FenJi, Param1) VALUES (1, 120)",
         "表CanShuB第2行（分机1）：分机1重复"},
        {"12 storehouses on a unit",
         "WITH RECURSIVE k(n) AS (SELECT 3 UNION ALL SELECT n + 1 FROM k WHERE n < 13) "
         "INSERT INTO BuildInfor SELECT n || '号仓', FenjiNo, FxqCount, BudianLong, BudianWidth, "
         "BudianHeigh, PlanLeft, PlanTop, SplitterKind, n, HouseKind, Spare1, Spare2, Spare3, "
         "Spare4, Spare5, WaiWS, NeiWS, TempCorrect, TempCorrection FROM k, BuildInfor "
         "WHERE HouseNu = 1; "
         "WITH RECURSIVE k(n) AS (SELECT 3 UNION ALL SELECT n + 1 FROM k WHERE n < 13) "
         "INSERT INTO StoreHouse (HouseNo, HouseName) SELECT n, n || '号仓' FROM k",
         "表BuildInfor中分机1带12个仓房，一个分机最多带11个仓房"},
        // No table holds more rows than the station can have; counted before
        // a row is read.
        {"a storehouse more than the station holds",
         "WITH RECURSIVE k(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM k WHERE n < 351) "
         "INSERT INTO StoreHouse SELECT StoreHouse.* FROM k, StoreHouse WHERE HouseNo = 2",
         "表StoreHouse有353行，最多只能有352行（每个仓房一行，测温系统最多352个仓房）"},
        {"a splitter more than the station holds",
         "WITH RECURSIVE k(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM k WHERE n < 352 * 16) "
         "INSERT INTO BuildType (HouseNo, FxqNo, FxqDs) SELECT 1, 1, 0 FROM k",
         "：表BuildType有5633行，最多只能有5632行（每个分线器一行，最多352个仓房、每个仓房最多16个"
         "分线器）。"},
        {"a unit more than the station has",
         "WITH RECURSIVE k(n) AS (SELECT 2 UNION ALL SELECT n + 1 FROM k WHERE n < 33) "
         "INSERT INTO CanShuB (FenJi) SELECT n FROM k",
         "表CanShuB有33行，最多只能有32行（每个分机一行，测温系统最多32个分机）"},
        {"two settings rows", "INSERT INTO CanShuA SELECT * FROM CanShuA",
         "表CanShuA有2行，最多只能有1行（系统参数只有一行）"},
        {"two depot names", "INSERT INTO StoreName SELECT * FROM StoreName",
         "表StoreName有2行，最多只能有1行（库名只有一行）"},
    };
    for (const auto& c : cases) {
        const QString path = QDir(station.folder()).filePath(QString::fromLatin1(c.name) + ".mdb");
        ASSERT_TRUE(QFile::copy(configPath, path));
        db::Connection::open(path, QString())->exec(QString::fromUtf8(c.spoil));
        const QString message = config::checkConfigFile(main(), path);
        EXPECT_TRUE(message.contains(QString::fromUtf8(c.says)))
            << c.name << ": " << message.toStdString();
        EXPECT_TRUE(message.startsWith("配置文件" + QDir::toNativeSeparators(path) + "不能使用："))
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
