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
        // Each storehouse with a row for each of its splitters, its unit
        // with its parameters, as the layout editor writes them.
        station.insert("BuildType",
                       {{"HouseNo", 1}, {"FxqNo", 1}, {"FxqDs", 12}, {"FxqZh", 0}, {"FxqHao", 1}});
        station.insert("BuildType",
                       {{"HouseNo", 1}, {"FxqNo", 2}, {"FxqDs", 36}, {"FxqZh", 0}, {"FxqHao", 2}});
        station.insert("BuildType",
                       {{"HouseNo", 2}, {"FxqNo", 1}, {"FxqDs", 12}, {"FxqZh", 0}, {"FxqHao", 1}});
        for (int unit : {1, 2})
            station.insert(
                "CanShuB",
                {{"FenJi", unit}, {"Param1", 100}, {"Param2", -4}, {"Param3", 510}, {"Param4", 5}});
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
        // A definition this station's database engine cannot read, as a newer
        // engine writes a generated column: the table is named.
        {"generated column",
         [](const QString& p) {
             db::Connection::open(p, QString())
                 ->exec(
                     "PRAGMA writable_schema = 1; UPDATE sqlite_master SET sql = "
                     "'CREATE TABLE CanShuB (FenJi SMALLINT, Param1 SMALLINT, Param2 SMALLINT, "
                     "Param3 SMALLINT, Param4 SMALLINT AS (Param1 + 1))' WHERE name = 'CanShuB'");
         },
         "表CanShuB的定义是配置备份不会有的（例如计算列），测温系统读不懂它"},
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
    EXPECT_EQ(config::checkConfigFile(main(), configPath).toStdString(), "");
    const QString roomy = QDir(station.folder()).filePath("roomy.mdb");
    ASSERT_TRUE(QFile::copy(configPath, roomy));
    ASSERT_TRUE(QFile(roomy).resize(bound));
    EXPECT_EQ(config::checkConfigFile(main(), roomy).toStdString(), "");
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
        // A silo counts its cables by its layers, its rings aside.
        {"silo of 32 by 32",
         "UPDATE BuildInfor SET BudianWidth = 32, BudianHeigh = 32 WHERE HouseNu = 2",
         "：仓房布点中仓编号2的布点（表BuildInfor第2行）：“长/圈数”（BudianLong列）的值“2”、"
         "“宽/电缆数”（BudianWidth列）的值“32”、“高/层数”（BudianHeigh列）的值“32”，"
         "共1024个测温点，超过512个。"},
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
        // 仓房信息 takes an angle of at most 32767 either way.
        {"angle of -32768", "UPDATE StoreHouse SET Angle = -32768 WHERE HouseNo = 2",
         "仓房信息中仓编号2的“角度”（表StoreHouse第2行Angle列）的值“-32768”不是-"
         "32767到32767的整数"},
        {"cable direction 7", "UPDATE WenSWz SET CableDirection = 7",
         "检测设置中仓编号1的“电缆方向”（表WenSWz第1行CableDirection列）的值“7”不是1到4的整数"},
        // A value missing where every window and the demo write one: only a
        // column the station itself leaves empty takes none.
        {"no inside position", "UPDATE BuildInfor SET NeiWS = NULL WHERE HouseNu = 2",
         "：仓房布点中仓编号2的“仓温/湿位置”（表BuildInfor第2行NeiWS列）没有值，应是1到4的整数。"},
        {"no storehouse kind", "UPDATE BuildInfor SET HouseKind = NULL WHERE HouseNu = 2",
         "仓房布点中仓编号2的“仓类型”（表BuildInfor第2行HouseKind列）没有值，应是0到2的整数"},
        {"blanks for a storehouse kind", "UPDATE BuildInfor SET HouseKind = '  '",
         "“仓类型”（表BuildInfor第1行HouseKind列）没有值"},
        {"no spare", "UPDATE BuildInfor SET Spare4 = NULL WHERE HouseNu = 2",
         "：表BuildInfor第2行Spare4列没有值，应是不超过255个字符的文字。"},
        {"no splitter points", "UPDATE BuildType SET FxqDs = NULL",
         "分线器设置中仓编号1的“点数”（表BuildType第1行FxqDs列）没有值，应是0到512的整数"},
        {"no design capacity", "UPDATE StoreHouse SET StoreCount = NULL WHERE HouseNo = 2",
         "仓房信息中仓编号2的“设计容量”（表StoreHouse第2行StoreCount列）没有值"},
        {"no cable direction", "UPDATE WenSWz SET CableDirection = NULL WHERE HouseNo = 2",
         "检测设置中仓编号2的“电缆方向”（表WenSWz第2行CableDirection列）没有值，应是1到4的整数"},
        {"no wiring spare", "UPDATE WenSWz SET Spare11 = NULL",
         "：表WenSWz第1行Spare11列没有值，应是-32768到32767的整数。"},
        {"no measuring mode", "UPDATE CanShuA SET MeasureMode = NULL",
         "检测设置中的“测量方式”（表CanShuA第1行MeasureMode列）没有值，应是1到3的整数"},
        {"no high point", "UPDATE CanShuA SET HighPoint = NULL",
         "分析设置中的“高温点”（表CanShuA第1行HighPoint列）没有值，应是-50到100的整数"},
        {"no outside sensor position", "UPDATE CanShuA SET OutSensorPos = NULL",
         "检测设置中的“外温湿位置”（表CanShuA第1行OutSensorPos列）没有值，应是0到255的整数"},
        {"no unit parameter", "UPDATE CanShuB SET Param3 = NULL",
         "检测设置中分机1的“参数3”（表CanShuB第1行Param3列）没有值，应是-32768到32767的整数"},
        {"no unit parameters", "DELETE FROM CanShuB",
         "：表CanShuB没有数据，恢复后检测设置将没有分机参数，无法应用。"},
        // A yes/no is -1 or 0 (1 reads as yes too).
        {"yes or no of 2", "UPDATE WenSWz SET OnBoard = 2 WHERE HouseNo = 2",
         "检测设置中仓编号2的“内温湿安装”（表WenSWz第2行OnBoard列）的值“2”不是-1、0或1"},
        {"yes or no of 32768", "UPDATE CanShuA SET RemoteMeasure = 32768",
         "检测设置中的“本地测温/远程测温”（表CanShuA第1行RemoteMeasure列）的值“32768”不是-1、0或1"},
        // 分析设置 stores a time of day; a timed schedule needs one.
        {"time 99:99", "UPDATE CanShuA SET ScheduleTime = '99:99'",
         "分析设置中的“定时测温时间”（表CanShuA第1行ScheduleTime列）的值“99:99”不是00:00到23:59"
         "之间的时间（时:分）"},
        {"time 12", "UPDATE CanShuA SET ScheduleTime = '12'",
         "（表CanShuA第1行ScheduleTime列）的值“12”不是00:00到23:59之间的时间"},
        {"time with a line break", "UPDATE CanShuA SET ScheduleTime = '10:00' || char(10)",
         "（表CanShuA第1行ScheduleTime列）的值“10:00␊”不是00:00到23:59之间的时间"},
        {"empty time of a daily schedule", "UPDATE CanShuA SET ScheduleMode = 4, ScheduleTime = ''",
         "分析设置中的“定时测温时间”（表CanShuA第1行ScheduleTime列）没有值，应是00:00到23:59之间"
         "的时间（时:分）（检测方式是定时测温）"},
        {"no time of a monthly schedule",
         "UPDATE CanShuA SET ScheduleMode = 2, ScheduleTime = NULL",
         "（表CanShuA第1行ScheduleTime列）没有值"},
        // Not 24:00, and an hour before the colon.
        {"time 24:00", "UPDATE CanShuA SET ScheduleTime = '24:00'",
         "（表CanShuA第1行ScheduleTime列）的值“24:00”不是00:00到23:59之间的时间"},
        {"time :30", "UPDATE CanShuA SET ScheduleTime = ':30'",
         "（表CanShuA第1行ScheduleTime列）的值“:30”不是00:00到23:59之间的时间"},
        // A weekly schedule on a day of the week, as 分析设置 lists them:
        // on day 20 it would never start.
        {"weekly on day 20",
         "UPDATE CanShuA SET ScheduleMode = 3, ScheduleTime = '08:00', ScheduleDay = 20",
         "分析设置中的“定时测温日期”（表CanShuA第1行ScheduleDay列）的值“20”不是0到7的整数"
         "（检测方式是每周定时测温）"},
        // The windows trim what they store: blanks of any kind around a name,
        // 电阻, a time or the depot's name are none of theirs.
        {"resistance with blanks around", "UPDATE CanShuA SET Resistance = ' 120 '",
         "：检测设置中的“电阻”（表CanShuA第1行Resistance列）的值“ 120 ”前后有空白，应是不超过255"
         "个字符的文字。"},
        {"a name with a blank after it",
         "UPDATE BuildInfor SET HouseNo = '2号仓 ' WHERE HouseNu = 2; "
         "UPDATE StoreHouse SET HouseName = '2号仓 ' WHERE HouseNo = 2",
         "仓房布点中仓编号2的“仓名称”（表BuildInfor第2行HouseNo列）的值“2号仓 ”前后有空白"},
        {"a time with a blank before it", "UPDATE CanShuA SET ScheduleTime = ' 8:00'",
         "分析设置中的“定时测温时间”（表CanShuA第1行ScheduleTime列）的值“ 8:00”前后有空白"},
        {"a depot name after an ideographic blank", "UPDATE StoreName SET StoreName = '　示范粮库'",
         "库名设置中的“设置库名”（表StoreName第1行StoreName列）的值“　示范粮库”前后有空白"},
        // Every box is one line: no line break, no NUL.
        {"a line break in a name",
         "UPDATE BuildInfor SET HouseNo = '2号' || char(10) || '仓' WHERE HouseNu = 2; "
         "UPDATE StoreHouse SET HouseName = '2号' || char(10) || '仓' WHERE HouseNo = 2",
         "仓房布点中仓编号2的“仓名称”（表BuildInfor第2行HouseNo列）的值“2号␊仓”含有换行等控制字符，"
         "应是不超过255个字符的文字"},
        {"a NUL in a name",
         "UPDATE BuildInfor SET HouseNo = '2号' || char(0) || '仓' WHERE HouseNu = 2; "
         "UPDATE StoreHouse SET HouseName = '2号' || char(0) || '仓' WHERE HouseNo = 2",
         "（表BuildInfor第2行HouseNo列）的值“2号␀仓”含有换行等控制字符"},
        {"a line break in the depot name",
         "UPDATE StoreName SET StoreName = '示范' || char(13) || char(10) || '粮库'",
         "库名设置中的“设置库名”（表StoreName第1行StoreName列）的值“示范␍␊粮库”含有换行等控制字符"},
        {"a tab in a spare", "UPDATE BuildInfor SET Spare2 = '0' || char(9)",
         "：表BuildInfor第1行Spare2列的值“0␉”含有换行等控制字符"},
        {"a line break in the keeper's name", "UPDATE CanShuA SET Operator = '张' || char(10)",
         "天气情况中的“检测人”（表CanShuA第1行Operator列）的值“张␊”含有换行等控制字符"},
        {"a keeper's name the month file cannot carry", "UPDATE CanShuA SET Operator = 'Zoë'",
         "天气情况中的“检测人”（表CanShuA第1行Operator列）的值“Zoë”中的“ë”不能写入月备份文件"},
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
        {"a splitter twice", "INSERT INTO BuildType VALUES (1, 1, 12, 0, 1)",
         "表BuildType第4行（仓编号1）：分线器1重复"},
        {"17 splitters",
         "WITH RECURSIVE k(n) AS (SELECT 2 UNION ALL SELECT n + 1 FROM k WHERE n < 17) "
         "INSERT INTO BuildType SELECT 1, n, 0, 0, n FROM k",
         "分线器设置中仓编号1的“逻辑编号”（表BuildType第19行FxqNo列）的值“17”不是1到16的整数"},
        // Splitters and wiring of a storehouse the layout lacks: its 删除
        // takes them, and a storehouse added later under the number would
        // meet them as its own.
        {"splitter of a storehouse the layout lacks",
         "INSERT INTO BuildType VALUES (7, 1, 12, 0, 1)",
         "：表BuildType第4行（仓编号7）：表BuildInfor中没有这个仓房。"},
        {"wiring of a storehouse the layout lacks",
         "INSERT INTO WenSWz SELECT 7, OnBoard, TempLine, TempSplitter, TempPoint, HumLine, "
         "HumSplitter, HumPoint, CableDirection, Spare9, Spare10, Spare11, Spare12, HasTemp, "
         "HasHum "
         "FROM WenSWz WHERE HouseNo = 1",
         "：表WenSWz第3行（仓编号7）：表BuildInfor中没有这个仓房。"},
        // Each storehouse with the rows the layout editor writes with it:
        // without its splitter rows a round would store it with no reading.
        {"a storehouse without its splitter rows", "DELETE FROM BuildType WHERE HouseNo = 2",
         "：表BuildType中没有表BuildInfor第2行的仓房（仓编号2，2号仓）第1号分线器的行（该仓房有1"
         "个中继器）。"},
        {"a splitter row gone", "DELETE FROM BuildType WHERE HouseNo = 1 AND FxqNo = 2",
         "表BuildType中没有表BuildInfor第1行的仓房（仓编号1，1号仓）第2号分线器的行"},
        {"a storehouse without its wiring row", "DELETE FROM WenSWz WHERE HouseNo = 2",
         "：表WenSWz中没有表BuildInfor第2行的仓房（仓编号2，2号仓）的行。"},
        {"a unit without its parameters", "DELETE FROM CanShuB WHERE FenJi = 2",
         "：表CanShuB中没有分机2的行，表BuildInfor第2行的仓房（仓编号2，2号仓）在这个分机上。"},
        {"a storehouse twice in WenSWz",
         "INSERT INTO WenSWz SELECT * FROM WenSWz WHERE HouseNo = 2",
         "表WenSWz第3行（仓编号2）：仓编号2重复"},
        {"a unit twice", "INSERT INTO CanShuB VALUES (1, 120, 510, 510, 5)",
         "表CanShuB第3行（分机1）：分机1重复"},
        {"12 storehouses on a unit",
         "WITH RECURSIVE k(n) AS (SELECT 3 UNION ALL SELECT n + 1 FROM k WHERE n < 13) "
         "INSERT INTO BuildInfor SELECT n || '号仓', FenjiNo, FxqCount, BudianLong, BudianWidth, "
         "BudianHeigh, PlanLeft, PlanTop, SplitterKind, n, HouseKind, Spare1, Spare2, Spare3, "
         "Spare4, Spare5, WaiWS, NeiWS, TempCorrect, TempCorrection FROM k, BuildInfor "
         "WHERE HouseNu = 1; "
         "WITH RECURSIVE k(n) AS (SELECT 3 UNION ALL SELECT n + 1 FROM k WHERE n < 13) "
         "INSERT INTO StoreHouse SELECT n, n || '号仓', HouseType, Dim1, Dim2, Dim3, Angle, "
         "StoreCount, HuoWW FROM k, StoreHouse WHERE HouseNo = 1",
         "表BuildInfor中分机1带12个仓房，一个分机最多带11个仓房"},
        // No table holds more rows than the station can have; counted before
        // a row is read.
        {"a storehouse more than the station holds",
         "WITH RECURSIVE k(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM k WHERE n < 351) "
         "INSERT INTO StoreHouse SELECT StoreHouse.* FROM k, StoreHouse WHERE HouseNo = 2",
         "表StoreHouse有353行，最多只能有352行（每个仓房一行，测温系统最多352个仓房）"},
        {"a splitter more than the station holds",
         "WITH RECURSIVE k(n) AS (SELECT 3 UNION ALL SELECT n + 1 FROM k WHERE n < 352 * 16) "
         "INSERT INTO BuildType (HouseNo, FxqNo, FxqDs) SELECT 1, 1, 0 FROM k",
         "：表BuildType有5633行，最多只能有5632行（每个分线器一行，最多352个仓房、每个仓房最多16个"
         "分线器）。"},
        {"a unit more than the station has",
         "WITH RECURSIVE k(n) AS (SELECT 3 UNION ALL SELECT n + 1 FROM k WHERE n < 33) "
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
    // The copy as made passes, and so do a text of 255 characters, a table
    // the station never takes, and the columns the station itself leaves
    // empty (the settings row 检测设置 makes when there is none, with a manual
    // schedule; 仓房信息's hidden angle).
    EXPECT_EQ(config::checkConfigFile(main(), configPath).toStdString(), "");
    const QString leftEmpty = QDir(station.folder()).filePath("left empty.mdb");
    ASSERT_TRUE(QFile::copy(configPath, leftEmpty));
    db::Connection::open(leftEmpty, QString())
        ->exec(
            "UPDATE CanShuA SET wireless = NULL, YearCurveJoin = NULL, DepotName = NULL, "
            "ManualAlarm = NULL, WeatherIndex = NULL, CurveInvalid = NULL, ScheduleMode = NULL, "
            "ScheduleTime = NULL, ScheduleDay = NULL, AlarmMargin = NULL, Operator = NULL, "
            "TextColour = NULL, GraphGradient = NULL; UPDATE StoreHouse SET Angle = NULL");
    EXPECT_EQ(config::checkConfigFile(main(), leftEmpty).toStdString(), "");
    const QString full = QDir(station.folder()).filePath("full.mdb");
    ASSERT_TRUE(QFile::copy(configPath, full));
    db::Connection::open(full, QString())
        ->exec(
            "UPDATE StoreName SET StoreName = hex(zeroblob(127)) || 'x'; CREATE TABLE Extra (x)");
    EXPECT_EQ(config::checkConfigFile(main(), full), "");
    // A monthly schedule on day 20, a weekly one on Saturday, a storehouse
    // without splitters and a unit's parameters without a storehouse on it.
    for (const char* sound :
         {"UPDATE CanShuA SET ScheduleMode = 2, ScheduleTime = '8:00', ScheduleDay = 20",
          "UPDATE CanShuA SET ScheduleMode = 3, ScheduleTime = '23:59', ScheduleDay = 7",
          "UPDATE BuildInfor SET FxqCount = 0 WHERE HouseNu = 2; DELETE FROM BuildType "
          "WHERE HouseNo = 2",
          "INSERT INTO CanShuB VALUES (9, 120, 510, 510, 5)"}) {
        SCOPED_TRACE(sound);
        const QString path = QDir(station.folder()).filePath("sound.mdb");
        QFile::remove(path);
        ASSERT_TRUE(QFile::copy(configPath, path));
        db::Connection::open(path, QString())->exec(QString::fromUtf8(sound));
        EXPECT_EQ(config::checkConfigFile(main(), path).toStdString(), "");
    }
    EXPECT_EQ(snapshot(main()), before);
}

// A copy's values are written as the station's own columns hold them: a
// figure with a blank of any kind around it as the number, blanks alone as
// no value, a number where a name goes as the text the layout editor's box
// shows, whatever the copy's columns declare. The restored depot finds its rows by number, and the
// keeper's next backup restores.
TEST_F(Config, ValuesAreTakenInTheStationsColumnTypes) {
    config::backupTables(main(), *config);
    // The two storehouse tables without declared types, as another program
    // may make them.
    for (const QString& table : {QStringLiteral("BuildInfor"), QStringLiteral("StoreHouse")})
        config->exec(QStringLiteral("CREATE TABLE loose (%1); INSERT INTO loose SELECT * FROM %2; "
                                    "DROP TABLE %2; ALTER TABLE loose RENAME TO %2")
                         .arg(main().columnsOf(table).join(','), table));
    config->exec(
        QStringLiteral("UPDATE BuildInfor SET FenjiNo = '\u30001', HouseNu = '\u00a02' "
                       "WHERE HouseNu = 2; UPDATE BuildInfor SET HouseNo = 5 WHERE HouseNu = 1; "
                       "UPDATE StoreHouse SET HouseName = 5.0 WHERE HouseNo = 1; "
                       "UPDATE CanShuA SET UnitType = '512\u3000', WeatherIndex = '\u3000 '"));
    ASSERT_EQ(config
                  ->scalar("SELECT typeof(HouseNu) || typeof(HouseNo) FROM BuildInfor "
                           "WHERE FenjiNo <> 1")
                  .toString(),
              "texttext");
    config.reset();
    QTemporaryDir folder;
    const QString handedIn = folder.filePath("CwPz.mdb");
    ASSERT_TRUE(QFile::copy(configPath, handedIn));

    const config::ConfigRestore r = config::restoreConfigFile(main(), handedIn, configPath);
    ASSERT_EQ(r.status, config::ConfigRestore::Restored) << r.message.toStdString();
    EXPECT_EQ(main()
                  .scalar("SELECT group_concat(typeof(FenjiNo) || typeof(HouseNu) || "
                          "typeof(HouseNo), ' ') FROM BuildInfor")
                  .toString(),
              "integerintegertext integerintegertext");
    EXPECT_EQ(main().scalar("SELECT COUNT(*) FROM BuildInfor WHERE FenjiNo = 1").toInt(), 2);
    EXPECT_EQ(main().scalar("SELECT HouseNo FROM BuildInfor WHERE HouseNu = 2").toString(),
              QStringLiteral("2号仓"));
    EXPECT_EQ(main().scalar("SELECT HouseNo FROM BuildInfor WHERE HouseNu = 1"), QVariant("5"));
    EXPECT_EQ(main().scalar("SELECT HouseName FROM StoreHouse WHERE HouseNo = 1"), QVariant("5"));
    EXPECT_EQ(main().scalar("SELECT typeof(UnitType) || UnitType FROM CanShuA").toString(),
              "integer512");
    // Blanks in a column the station leaves empty are no value.
    EXPECT_EQ(main().scalar("SELECT typeof(WeatherIndex) FROM CanShuA").toString(), "null");
    // The keeper's next backup restores.
    const QString next = folder.filePath("next.mdb");
    core::createConfigBackupFile(next);
    config::backupTables(main(), *db::Connection::open(next, QString()));
    EXPECT_EQ(config::checkConfigFile(main(), next).toStdString(), "");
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
