// orva-report as a keeper runs it: the layout's name, the PDF, why it
// cannot print, and a station file it only reads.
#include <errno.h>
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "core/data/schema.h"
#include "platform/db/connection.h"
#include "platform/db/database_files.h"
#include "platform/db/db_failure.h"
#include "platform/os_error_text.h"
#include "platform/settings.h"
#include "tests/print/qt_print.h"
#include "tests/reports/report_station.h"
#include "tests/support/keepers_words.h"
#include "tests/support/mount_namespace.h"
#include "tests/support/other_program.h"
#include "tests/support/program_for_nobody.h"
#include "tests/support/test_files.h"

namespace {

using reporttest::ReportStation;

QByteArray bytesOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

using testsupport::drain;

// The database `path` alone again, holding `bytes`.
bool putBack(const QString& path, const QByteArray& bytes) {
    if (!db::removeDatabaseFiles(path)) return false;
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Every row of a table as text, in stored order.
QStringList rowsOf(db::Connection& c, const char* table) {
    QStringList out;
    for (const db::Row& r : c.query(QStringLiteral("select * from %1 order by rowid").arg(table))) {
        QStringList cells;
        for (const QVariant& v : r) cells << (v.isNull() ? QStringLiteral("<null>") : v.toString());
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

const QString kTool = QStringLiteral(ORVA_BINARY_DIR "/bin/orva-report");

// The tool, run as a keeper would.
struct ReportTool : ::testing::Test {
    ReportStation st;
    QTemporaryDir out;
    QString ini;
    void writeIni(const QString& key = testsupport::kKey) {
        ini = out.filePath(QStringLiteral("orva.ini"));
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QStringLiteral("[station]\nfolder=%1\n[database]\nkey=%2\n")
                    .arg(st.station.folder(), key)
                    .toUtf8());
    }
    // 1号仓 (13 cables) measured 200 times on 2024-05-01: rows over many pages.
    void measuredOften() {
        st.house(1, 13, 2, 4);
        st.addHouses();
        for (int i = 0; i < 200; ++i)
            st.measurement(1,
                           QStringLiteral("2024-05-01 %1:%2:00")
                               .arg(i / 60, 2, 10, QChar('0'))
                               .arg(i % 60, 2, 10, QChar('0')),
                           {{0, 150}});
    }
    int run(const QStringList& args, QString* stdOut = nullptr, QString* stdErr = nullptr,
            const std::function<void(QProcess&)>& setUp = {}, const QString& program = kTool) {
        QProcess p;
        if (setUp) setUp(p);
        p.start(program, args);
        p.waitForFinished(60000);
        if (stdOut) *stdOut = QString::fromUtf8(p.readAllStandardOutput());
        if (stdErr) *stdErr = QString::fromUtf8(p.readAllStandardError());
        return p.exitCode();
    }
};

TEST_F(ReportTool, PrintsTheLayoutNameAndTellsWhyItCannot) {
    st.house(1, 13, 2, 4);
    st.addHouses();
    std::map<int, int> r;
    for (int i = 0; i < 104; ++i) r[i] = 150 + i % 50;
    st.measurement(1, "2024-05-01 08:30:00", r);
    writeIni();
    const QString pdf = out.filePath(QStringLiteral("a.pdf"));
    QString o, e;
    EXPECT_EQ(run({"--settings", ini, "--pdf", pdf, "storehouse", "--house", "1号仓", "--date",
                   "2024-05-01"},
                  &o),
              0);
    EXPECT_EQ(o.trimmed(), QStringLiteral("DataRlen16"));
    EXPECT_TRUE(QFile::exists(pdf));
    EXPECT_EQ(
        run({"--settings", ini, "--pdf", pdf, "cable", "--house", "1号仓", "--date", "2024-05-01"},
            &o),
        0);
    EXPECT_EQ(o.trimmed(), QStringLiteral("DataRC4"));
    EXPECT_EQ(run({"--settings", ini, "--pdf", pdf, "management"}, &o), 0);
    EXPECT_EQ(o.trimmed(), QStringLiteral("DataRnew"));
    // The layout's name is part of the result: one that cannot be written
    // whole (a full disk) fails the run with its cause.
    EXPECT_EQ(run({"--settings", ini, "--pdf", pdf, "management"}, &o, &e,
                  [](QProcess& p) { p.setStandardOutputFile(QStringLiteral("/dev/full")); }),
              4);
    const QStringList said = e.split(QLatin1Char('\n')).filter(QStringLiteral("orva-report:"));
    EXPECT_EQ(said, QStringList{QStringLiteral("orva-report: 结果没有全部写到标准输出：") +
                                platform::osErrorText(ENOSPC)})
        << e.toStdString();

    EXPECT_EQ(run({"--settings", ini, "--pdf", out.filePath("b.pdf"), "cable", "--house", "1号仓",
                   "--date", "2024-05-02"},
                  &o, &e),
              1);
    EXPECT_TRUE(e.contains(QStringLiteral("没有检测数据"))) << e.toStdString();
    EXPECT_FALSE(QFile::exists(out.filePath("b.pdf")));
    EXPECT_EQ(
        run({"--settings", ini, "--pdf", pdf, "cable", "--house", "9号仓", "--date", "2024-05-01"}),
        1);

    const QStringList usage[] = {
        {"--settings", ini, "management"},
        {"--settings", ini, "--pdf", pdf, "cable", "--house", "1号仓"},
        {"--settings", ini, "--pdf", pdf, "cable", "--house", "1号仓", "--date", "2024-13-01"},
        {"--settings", ini, "--pdf", pdf, "silo"},
        {"--settings", ini, "--pdf", pdf, "--bogus", "management"},
    };
    for (const QStringList& args : usage) EXPECT_EQ(run(args), 2) << args.join(' ').toStdString();
    // A time without its seconds names no stored measurement: the refusal
    // says the seconds are needed; a time that is none says so.
    const struct {
        const char* time;
        const char* said;
        const char* notSaid;
    } badTimes[] = {
        {"2024-05-03 08:30", "秒不能省略", "不是有效的时间"},
        {"2024年05月03日 08:30", "秒不能省略", "不是有效的时间"},
        {"2026-12-14 25:00:00", "不是有效的时间", "秒"},
        {"2026-12-14 25:00", "不是有效的时间", "秒"},
    };
    for (const auto& t : badTimes) {
        SCOPED_TRACE(t.time);
        EXPECT_EQ(run({"--settings", ini, "--pdf", pdf, "compare", "--house", "1号仓", "--time1",
                       t.time, "--time2", "2024-05-01 08:30:00"},
                      &o, &e),
                  2);
        const QString line = e.section(QLatin1Char('\n'), 0, 0);
        EXPECT_TRUE(line.contains(QStringLiteral("“%1”").arg(QString::fromUtf8(t.time))) &&
                    line.contains(QString::fromUtf8(t.said)) &&
                    !line.contains(QString::fromUtf8(t.notSaid)))
            << e.toStdString();
    }
}

TEST_F(ReportTool, ComparesTwoMeasurements) {
    st.house(1, 6, 2, 3);
    st.addHouses();
    st.measurement(1, "2024-05-03 08:30:00", {{0, 253}});
    st.measurement(1, "2024-05-01 08:30:00", {{0, 248}});
    writeIni();
    const QString pdf = out.filePath(QStringLiteral("c.pdf"));
    QString o, e;
    EXPECT_EQ(run({"--settings", ini, "--pdf", pdf, "compare", "--house", "1号仓", "--time1",
                   "2024-05-03 08:30:00", "--time2", "2024年05月01日 08:30:00"},
                  &o, &e),
              0)
        << e.toStdString();
    EXPECT_EQ(o.trimmed(), QStringLiteral("DataRcomp12"));  // six rows per line
    EXPECT_TRUE(QFile::exists(pdf));

    EXPECT_EQ(run({"--settings", ini, "--pdf", out.filePath("d.pdf"), "compare", "--house", "1号仓",
                   "--time1", "2024-05-03 08:30:00", "--time2", "2024-05-02 08:30:00"},
                  &o, &e),
              1);
    EXPECT_FALSE(QFile::exists(out.filePath("d.pdf")));
    const QStringList usage[] = {
        {"--settings", ini, "--pdf", pdf, "compare", "--house", "1号仓", "--time1",
         "2024-05-03 08:30:00"},
        {"--settings", ini, "--pdf", pdf, "compare", "--house", "1号仓", "--time1", "昨天",
         "--time2", "2024-05-01 08:30:00"},
        {"--settings", ini, "--pdf", pdf, "management", "--time1", "2024-05-03 08:30:00"},
    };
    for (const QStringList& args : usage) EXPECT_EQ(run(args), 2) << args.join(' ').toStdString();
}

// A unit type no window takes, as another program may have written it: each
// report says so in one line naming the column and value, nothing written,
// never "程序内部错误" nor a table of 0.0.
TEST_F(ReportTool, AUnitTypeNoWindowTakesIsRefusedByName) {
    st.house(1, 6, 2, 3);
    st.addHouses();
    st.measurement(1, "2024-05-03 08:30:00", {{0, 253}});
    st.measurement(1, "2024-05-01 08:30:00", {{0, 248}});
    st.station.exec(QStringLiteral("UPDATE CanShuA SET UnitType = -100"));
    writeIni();
    const QString pdf = out.filePath(QStringLiteral("u.pdf"));
    const QString refusal = QStringLiteral(
        "检测设置中的“分机类型”（表CanShuA的UnitType列）的值“-"
        "100”不是512、256或255，不能生成报表。");
    const QStringList reports[] = {
        {"storehouse", "--house", "1号仓", "--date", "2024-05-03"},
        {"cable", "--house", "1号仓", "--date", "2024-05-03"},
        {"compare", "--house", "1号仓", "--time1", "2024-05-03 08:30:00", "--time2",
         "2024-05-01 08:30:00"},
    };
    for (const QStringList& report : reports) {
        SCOPED_TRACE(report.first().toStdString());
        QString o, e;
        EXPECT_EQ(run(QStringList{"--settings", ini, "--pdf", pdf} + report, &o, &e), 1);
        EXPECT_EQ(e.split(QLatin1Char('\n')).filter(QStringLiteral("orva-report: ")),
                  QStringList{QStringLiteral("orva-report: ") + refusal});
        EXPECT_FALSE(QFile::exists(pdf));
    }
}

// A script tells "nothing to print" apart from a database the tool cannot
// read: another program's lock and a damaged file have a status of their own.
// A value of the storehouse tables no window takes (another program's, an
// older version's, a hand edit's) is refused by the report that would print
// from it: one line naming the storehouse, the column and the value as it is
// stored, status 1, no PDF; the report printed again once it is mended.
TEST_F(ReportTool, ValuesNoWindowTakesAreRefusedByName) {
    st.house(1, 6, 2, 3);
    st.house(2, 6, 2, 3);
    st.addHouses();
    st.measurement(1, "2024-05-01 08:30:00", {{0, 150}});
    st.measurement(1, "2024-05-03 08:30:00", {{0, 160}});
    st.measurement(2, "2024-05-01 08:30:00", {{0, 170}});
    st.grainRecord(1, QStringLiteral("小麦"), QStringLiteral("王五"));
    writeIni();
    const QStringList storehouse{"storehouse", "--house", "1号仓", "--date", "2024-05-01"};
    const QStringList cable{"cable", "--house", "1号仓", "--date", "2024-05-01"};
    const QStringList compare{"compare",
                              "--house",
                              "1号仓",
                              "--time1",
                              "2024-05-03 08:30:00",
                              "--time2",
                              "2024-05-01 08:30:00"};
    const QStringList management{"management"};
    const struct {
        const char* spoil;
        const char* mend;
        QStringList report;
        const char* says;
    } cases[] = {
        {"UPDATE BuildInfor SET BudianLong = 0 WHERE HouseNu = 1",
         "UPDATE BuildInfor SET BudianLong = 6 WHERE HouseNu = 1", storehouse,
         "仓房布点中仓房“1号仓”的“长/"
         "圈数”（表BuildInfor的BudianLong列）的值“0”不是1到512的整数，不能生成报表"},
        {"UPDATE BuildInfor SET BudianLong = NULL WHERE HouseNu = 1",
         "UPDATE BuildInfor SET BudianLong = 6 WHERE HouseNu = 1", cable,
         "仓房布点中仓房“1号仓”的“长/圈数”（表BuildInfor的BudianLong列）没有值"},
        {"UPDATE BuildInfor SET BudianLong = NULL WHERE HouseNu = 1",
         "UPDATE BuildInfor SET BudianLong = 6 WHERE HouseNu = 1", compare,
         "仓房布点中仓房“1号仓”的“长/圈数”（表BuildInfor的BudianLong列）没有值"},
        {"UPDATE BuildInfor SET BudianWidth = '99999999999' WHERE HouseNu = 1",
         "UPDATE BuildInfor SET BudianWidth = 2 WHERE HouseNu = 1", storehouse,
         "“宽/电缆数”（表BuildInfor的BudianWidth列）的值“99999999999”"},
        {"UPDATE StoreHouse SET HouseNo = -1 WHERE HouseName = '1号仓'",
         "UPDATE StoreHouse SET HouseNo = 1 WHERE HouseName = '1号仓'", storehouse,
         "仓房信息中仓房“1号仓”的“仓库编号”（表StoreHouse的HouseNo列）的值“-1”不是1到32767的整数"},
        {"UPDATE StoreHouse SET HouseNo = 32767 WHERE HouseName = '1号仓'",
         "UPDATE StoreHouse SET HouseNo = 1 WHERE HouseName = '1号仓'", compare,
         "仓房“1号仓”的编号不一致：仓房信息中的“仓库编号”（表StoreHouse的HouseNo列）是“32767”，仓房"
         "布点中的“仓编号”（表BuildInfor的"
         "HouseNu列）是“1”"},
        {"UPDATE WenSWz SET CableDirection = 7 WHERE HouseNo = 1",
         "UPDATE WenSWz SET CableDirection = 2 WHERE HouseNo = 1", cable,
         "检测设置中仓房“1号仓”的“电缆方向”（表WenSWz的CableDirection列）的值“7”不是1到4的整数"},
        {"UPDATE StoreHouse SET Dim1 = -5 WHERE HouseNo = 2",
         "UPDATE StoreHouse SET Dim1 = 11.7 WHERE HouseNo = 2", management,
         "仓房信息中仓房“2号仓”的“长”（表StoreHouse的Dim1列）的值“-5”不是大于0且不超过1000的数"},
        {"UPDATE StoreHouse SET StoreCount = -2000000000 WHERE HouseNo = 1",
         "UPDATE StoreHouse SET StoreCount = 2000 WHERE HouseNo = 1", management,
         "仓房信息中仓房“1号仓”的“设计容量”（表StoreHouse的StoreCount列）的值“-2000000000”"},
        // Each value as the file holds it, never the number it would be turned into.
        {"UPDATE BuildInfor SET BudianWidth = 2.5 WHERE HouseNu = 1",
         "UPDATE BuildInfor SET BudianWidth = 2 WHERE HouseNu = 1", storehouse,
         "“宽/电缆数”（表BuildInfor的BudianWidth列）的值“2.5”不是1到512的整数"},
        {"UPDATE BuildInfor SET HouseKind = 2.5 WHERE HouseNu = 1",
         "UPDATE BuildInfor SET HouseKind = 0 WHERE HouseNu = 1", cable,
         "“仓类型”（表BuildInfor的HouseKind列）的值“2.5”不是0到2的整数"},
        {"UPDATE BuildInfor SET HouseKind = NULL WHERE HouseNu = 1",
         "UPDATE BuildInfor SET HouseKind = 0 WHERE HouseNu = 1", storehouse,
         "“仓类型”（表BuildInfor的HouseKind列）没有值，应是0到2的整数"},
        {"UPDATE BuildInfor SET BudianHeigh = x'00ff' WHERE HouseNu = 1",
         "UPDATE BuildInfor SET BudianHeigh = 3 WHERE HouseNu = 1", compare,
         "“高/层数”（表BuildInfor的BudianHeigh列）的值“二进制数据”不是1到255的整数"},
        {"UPDATE WenSWz SET CableDirection = 1.5 WHERE HouseNo = 1",
         "UPDATE WenSWz SET CableDirection = 2 WHERE HouseNo = 1", cable,
         "“电缆方向”（表WenSWz的CableDirection列）的值“1.5”不是1到4的整数"},
        {"UPDATE StoreHouse SET HouseNo = 1.4 WHERE HouseName = '1号仓'",
         "UPDATE StoreHouse SET HouseNo = 1 WHERE HouseName = '1号仓'", storehouse,
         "“仓库编号”（表StoreHouse的HouseNo列）的值“1.4”不是1到32767的整数"},
        {"UPDATE CanShuA SET UnitType = 255.5", "UPDATE CanShuA SET UnitType = 512", storehouse,
         "检测设置中的“分机类型”（表CanShuA的UnitType列）的值“255.5”不是512、256或255"},
        {"UPDATE TestData SET InTemperature = 'abc' WHERE HouseNo = 1",
         "UPDATE TestData SET InTemperature = 20.5 WHERE HouseNo = 1", storehouse,
         "仓房“1号仓”2024年05月01日 08:30:00检测的“仓温”（表TestData的InTemperature列）的值“abc”"
         "不是-50到100之间的数"},
        {"UPDATE TestData SET InTemperature = NULL WHERE HouseNo = 1",
         "UPDATE TestData SET InTemperature = 20.5 WHERE HouseNo = 1", cable,
         "“仓温”（表TestData的InTemperature列）没有值"},
        {"UPDATE TestData SET InTemperature = 1e308 WHERE HouseNo = 1",
         "UPDATE TestData SET InTemperature = 20.5 WHERE HouseNo = 1", compare,
         "“仓温”（表TestData的InTemperature列）的值“1e+308”"},
        {"UPDATE TestData SET OutHumidity = 2147483648 WHERE HouseNo = 1",
         "UPDATE TestData SET OutHumidity = 70 WHERE HouseNo = 1", compare,
         "“气湿”（表TestData的OutHumidity列）的值“2147483648”"},
        {"UPDATE BuildInfor SET HouseNo = 'abc' WHERE HouseNu = 1",
         "UPDATE BuildInfor SET HouseNo = '1号仓' WHERE HouseNu = 1", storehouse,
         "仓房布点中仓编号为1的仓房的“仓名称”（表BuildInfor的HouseNo列）的值“abc”不是仓房信息中的仓"
         "名“1号仓”"},
        {"UPDATE BuildInfor SET HouseNo = '9号仓' WHERE HouseNu = 1",
         "UPDATE BuildInfor SET HouseNo = '1号仓' WHERE HouseNu = 1", cable, "的值“9号仓”"},
        {"UPDATE BuildInfor SET HouseNo = NULL WHERE HouseNu = 1",
         "UPDATE BuildInfor SET HouseNo = '1号仓' WHERE HouseNu = 1", compare,
         "没有值，应是仓房信息中的仓名“1号仓”"},
        {"UPDATE StoreHouse SET HouseNo = 1 WHERE HouseName = '2号仓';"
         "UPDATE BuildInfor SET HouseNu = 1 WHERE HouseNo = '2号仓'",
         "UPDATE StoreHouse SET HouseNo = 2 WHERE HouseName = '2号仓';"
         "UPDATE BuildInfor SET HouseNu = 2 WHERE HouseNo = '2号仓'",
         {"storehouse", "--house", "2号仓", "--date", "2024-05-01"},
         "仓房“2号仓”和仓房“1号仓”的编号相同"},
        {"UPDATE StoreHouse SET HuoWW = 2.5 WHERE HouseNo = 1",
         "UPDATE StoreHouse SET HuoWW = 1 WHERE HouseNo = 1", management,
         "“货位个数”（表StoreHouse的HuoWW列）的值“2.5”"},
        {"UPDATE StoreHouse SET HouseNo = 'abc' WHERE HouseName = '1号仓'",
         "UPDATE StoreHouse SET HouseNo = 1 WHERE HouseName = '1号仓'", management,
         "“仓库编号”（表StoreHouse的HouseNo列）的值“abc”"},
        {"UPDATE GrainInfoHS SET GrainCount = 'abc'", "UPDATE GrainInfoHS SET GrainCount = 1300",
         management, "“实库存量”（表GrainInfoHS第1行GrainCount列）的值“abc”"},
        {"UPDATE GrainInfoHS SET Moisture = '１２'", "UPDATE GrainInfoHS SET Moisture = 13.2",
         storehouse, "“当前水分”（表GrainInfoHS的Moisture列）的值“１２”"},
        {"UPDATE GrainInfoHS SET HouseNo = 0", "UPDATE GrainInfoHS SET HouseNo = 1", management,
         "（表GrainInfoHS第1行HouseNo列）的值“0”不是仓房信息中任何仓房的编号"},
        // A readings record that holds none of the storehouse's 36 points.
        {"UPDATE TestData SET TemperatureSet = x'00ff' WHERE HouseNo = 1",
         "UPDATE TestData SET TemperatureSet = zeroblob(1024) WHERE HouseNo = 1", storehouse,
         "仓房“1号仓”2024年05月01日 08:30:00检测的“测温点温度”（表TestData的TemperatureSet列）的值"
         "是2个字节的二进制数据，应是72到1203个字节（该仓有36个测温点），不能生成报表"},
        {"UPDATE TestData SET TemperatureSet = 'abc' WHERE HouseNo = 1",
         "UPDATE TestData SET TemperatureSet = zeroblob(1024) WHERE HouseNo = 1", cable,
         "（表TestData的TemperatureSet列）的值“abc”不是72到1203个字节的二进制数据"},
        {"UPDATE TestData SET TemperatureSet = NULL WHERE HouseNo = 1",
         "UPDATE TestData SET TemperatureSet = zeroblob(1024) WHERE HouseNo = 1", compare,
         "仓房“1号仓”2024年05月03日 08:30:00检测的“测温点温度”（表TestData的TemperatureSet列）没有"
         "值，应是72到1203个字节的二进制数据（该仓有36个测温点），不能生成报表"},
    };
    const QString pdf = out.filePath(QStringLiteral("v.pdf"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.spoil);
        for (const QString& statement : QString::fromUtf8(c.spoil).split(QLatin1Char(';')))
            st.station.exec(statement);
        QString e;
        EXPECT_EQ(run(QStringList{"--settings", ini, "--pdf", pdf} + c.report, nullptr, &e), 1)
            << e.toStdString();
        const QStringList lines =
            e.split(QLatin1Char('\n')).filter(QRegularExpression(QStringLiteral("^orva-report: ")));
        EXPECT_EQ(lines.size(), 1) << e.toStdString();
        EXPECT_TRUE(e.contains(QString::fromUtf8(c.says))) << e.toStdString();
        EXPECT_FALSE(QFile::exists(pdf));
        for (const QString& statement : QString::fromUtf8(c.mend).split(QLatin1Char(';')))
            st.station.exec(statement);
        EXPECT_EQ(run(QStringList{"--settings", ini, "--pdf", pdf} + c.report, nullptr, &e), 0)
            << e.toStdString();
        ASSERT_TRUE(QFile::remove(pdf));
    }
}

TEST_F(ReportTool, ADatabaseItCannotReadHasAnExitStatusOfItsOwn) {
    st.house(1, 13, 2, 4);
    st.addHouses();
    st.measurement(1, "2024-05-01 08:30:00", {{0, 150}});
    st.measurement(1, "2024-05-03 08:30:00", {{0, 155}});
    writeIni();
    {
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::Append));
        f.write("[clock]\ntimeScale=0.02\n");  // a lock shows within a tenth of a second
    }
    const QString pdf = out.filePath(QStringLiteral("e.pdf"));
    const auto report = [&](const char* date, QString* err) {
        return run(
            {"--settings", ini, "--pdf", pdf, "storehouse", "--house", "1号仓", "--date", date},
            nullptr, err);
    };
    QString e;
    EXPECT_EQ(report("2024-05-02", &e), 1) << e.toStdString();  // no measurement that day

    const QString path = st.station.databasePath();
    st.station.release();
    auto holder = db::Connection::open(path, testsupport::kKey);
    // The station in the middle of storing a measurement does not keep the
    // tool, which only reads, from printing.
    holder->exec(QStringLiteral("BEGIN IMMEDIATE"));
    holder->exec(QStringLiteral("UPDATE StoreName SET StoreName = StoreName"));
    EXPECT_EQ(report("2024-05-01", &e), 0) << e.toStdString();
    holder->rollback();
    // A program that keeps the file to itself does, whichever report is
    // asked for.
    holder->exec(QStringLiteral("PRAGMA locking_mode = EXCLUSIVE"));
    holder->exec(QStringLiteral("BEGIN EXCLUSIVE"));
    holder->exec(QStringLiteral("UPDATE StoreName SET StoreName = StoreName"));
    EXPECT_EQ(report("2024-05-01", &e), 3);
    EXPECT_TRUE(e.contains(db::kLockedText)) << e.toStdString();
    const QStringList otherReports[] = {
        {"cable", "--house", "1号仓", "--date", "2024-05-01"},
        {"management"},
        {"compare", "--house", "1号仓", "--time1", "2024-05-03 08:30:00", "--time2",
         "2024-05-01 08:30:00"},
    };
    for (const QStringList& r : otherReports) {
        EXPECT_EQ(run(QStringList{"--settings", ini, "--pdf", pdf} + r, nullptr, &e), 3)
            << r.first().toStdString() << ": " << e.toStdString();
        EXPECT_TRUE(e.contains(db::kLockedText)) << e.toStdString();
    }
    holder->rollback();
    holder.reset();
    EXPECT_EQ(report("2024-05-01", &e), 0) << e.toStdString();

    testsupport::damageTablePage(path, QStringLiteral("TestData"));
    EXPECT_EQ(report("2024-05-01", &e), 3);
    EXPECT_TRUE(e.contains(db::kDamagedText)) << e.toStdString();

    QString o;
    EXPECT_EQ(run({"--help"}, &o), 0);
    for (const char* status :
         {"0  PDF 已写好", "1  没有可打印的内容", "2  用法错误", "3  无法读取数据库"})
        EXPECT_TRUE(o.contains(QString::fromUtf8(status))) << status;
}

// The tool may be the first to open the database after a crash: a journal
// left beside an older copy of the file is not rolled back into it, nor is
// any journal beside a file the settings' key cannot read (SQLite would play
// it back before reading a page). The tool refuses as for any database it
// cannot read, naming both files, and leaves them as they were.
TEST_F(ReportTool, AJournalItCannotTellForTheFilesOwnIsRefusedAndBothFilesStay) {
    // Rows over many pages, and a killed run that changed only the newest:
    // its journal holds a few pages past the older copy's end (rolled back,
    // they would even read back whole).
    measuredOften();
    const QString path = st.station.databasePath();
    const QString journal = path + "-journal";
    st.station.release();
    const QByteArray pristine = bytesOf(path);
    const QStringList killedRun = {
        QStringLiteral("UPDATE TestData SET JianYi = 'x' WHERE rowid > "
                       "(SELECT MAX(rowid) FROM TestData) - 3")};
    const struct {
        const char* name;
        bool olderCopy;  // the journal beside an older copy, else beside its own file
        const char* key;
        const char* says;
    } cases[] = {
        {"a journal beside an older copy of its file", true, "5807", "不是一对"},
        {"its own journal and a wrong key", false, "1111", "设置中的数据库密钥不对"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(putBack(path, pristine));
        if (c.olderCopy)
            testsupport::leaveForeignLog(path, killedRun, testsupport::KilledIn::Transaction);
        else
            testsupport::writeThenDie(path, killedRun, testsupport::KilledIn::Transaction);
        writeIni(QString::fromLatin1(c.key));
        const QByteArray file = bytesOf(path), log = bytesOf(journal);
        ASSERT_FALSE(log.isEmpty());

        QString e;
        EXPECT_EQ(run({"--settings", ini, "--pdf", out.filePath(QStringLiteral("f.pdf")),
                       "storehouse", "--house", "1号仓", "--date", "2024-05-01"},
                      nullptr, &e),
                  3);
        EXPECT_TRUE(e.contains(QString::fromUtf8(c.says))) << e.toStdString();
        EXPECT_TRUE(e.contains(path) && e.contains(journal)) << e.toStdString();
        EXPECT_TRUE(bytesOf(path) == file);
        EXPECT_TRUE(bytesOf(journal) == log);
    }
}

// Sets or clears a file's append-only attribute (chattr +a); false where the
// file system or the user's rights do not allow it.
bool setAppendOnly(const QString& path, bool on) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    int flags = 0;
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    flags = on ? (flags | FS_APPEND_FL) : (flags & ~FS_APPEND_FL);
    done = done && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    ::close(fd);
    return done;
}

// Whether the journal beside the station's file is a left one is decided by
// the file's locks, as SQLite decides it, never by who has the file open; and
// whatever the check decides is what happens. A journal that is not its
// file's stays unapplied with an idle program holding the file and with
// several checks at once; another program's commit under way is waited for,
// not refused; a whole pair this user may not write is told as such, never as
// damage or a wrong key. Whatever is refused stays byte for byte.
TEST_F(ReportTool, ALeftJournalIsJudgedByTheFilesLocksNotByWhoHasItOpen) {
    measuredOften();
    writeIni();
    const QString path = st.station.databasePath();
    const QString journal = path + "-journal";
    st.station.release();
    const QByteArray pristine = bytesOf(path);
    const QStringList killedRun = {
        QStringLiteral("UPDATE TestData SET JianYi = 'x' WHERE rowid % 2 = 0")};
    const QStringList print = {"--settings", ini,     "--pdf",  out.filePath("j.pdf"), "storehouse",
                               "--house",    "1号仓", "--date", "2024-05-01"};
    const bool root = ::geteuid() == 0;

    enum class Pair { Foreign, OwnLeft, Committing };
    enum class ReadOnly { Neither, File, Journal, AppendOnlyJournal };
    const struct {
        const char* name;
        Pair pair;
        bool idleHolder;
        int programs;
        ReadOnly readOnly;
        int status;
        const char* says;
    } cases[] = {
        {"a foreign journal, the file open in an idle program", Pair::Foreign, true, 1,
         ReadOnly::Neither, 3, "不是一对"},
        {"a foreign journal, several checks at once", Pair::Foreign, false, 4, ReadOnly::Neither, 3,
         "不是一对"},
        {"another program committing", Pair::Committing, false, 3, ReadOnly::Neither, 0, ""},
        {"its own journal beside a file this user may not write", Pair::OwnLeft, false, 1,
         ReadOnly::File, 3, "数据库文件不能写入"},
        {"its own journal, which this user may not write", Pair::OwnLeft, false, 1,
         ReadOnly::Journal, 3, "日志文件不能写入"},
        // SQLite opens the journal for writing and deletes it: an append-only
        // one (chattr +a, which binds root too) lets neither.
        {"its own journal, append-only", Pair::OwnLeft, false, 1, ReadOnly::AppendOnlyJournal, 3,
         "日志文件不能写入"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(putBack(path, pristine));
        pid_t writer = -1;
        if (c.pair == Pair::Foreign)
            testsupport::leaveForeignLog(path, killedRun, testsupport::KilledIn::Transaction);
        else if (c.pair == Pair::OwnLeft)
            testsupport::writeThenDie(path, killedRun, testsupport::KilledIn::Transaction);
        else
            writer = testsupport::writeAndCommitLater(
                path, {QStringLiteral("UPDATE TestData SET JianYi = 'committed'")}, 1000);
        ASSERT_GT(QFileInfo(journal).size(), 0);
        const QByteArray fileBefore = bytesOf(path), journalBefore = bytesOf(journal);
        // A program that has the file open and does nothing with it.
        std::optional<testsupport::OtherProgram> holder;
        if (c.idleHolder) {
            holder.emplace(testsupport::OtherProgram::holding(path));
            ASSERT_TRUE(holder->started());
        }

        // The file this user may not write: another user's when the test runs
        // as root, who writes anything; the folder stays writable to it.
        std::optional<testsupport::ProgramForNobody> nobody;
        if (c.readOnly == ReadOnly::AppendOnlyJournal) {
            if (!setAppendOnly(journal, true))
                GTEST_SKIP() << "the file system keeps no append-only files here";
        } else if (c.readOnly != ReadOnly::Neither) {
            const bool file = c.readOnly == ReadOnly::File;
            QFile::setPermissions(path, QFile::Permissions(file ? 0x4444 : 0x6666));
            QFile::setPermissions(journal, QFile::Permissions(file ? 0x6666 : 0x4444));
            if (root) {
                QFile::setPermissions(st.station.folder(), QFile::Permissions(0x7777));
                QFile::setPermissions(out.path(), QFile::Permissions(0x7777));
                QFile::setPermissions(ini, QFile::Permissions(0x4444));
                nobody.emplace(kTool);
                ASSERT_EQ(nobody->failed().join(' ').toStdString(), "");
            }
        }
        std::vector<std::unique_ptr<QProcess>> programs;
        for (int i = 0; i < c.programs; ++i) {
            auto& p = programs.emplace_back(std::make_unique<QProcess>());
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert("HOME", out.path());
            p->setProcessEnvironment(env);
            if (nobody) nobody->prepare(*p);
            QStringList args = print;
            args[3] = out.filePath(QStringLiteral("j%1.pdf").arg(i));
            p->start(nobody ? nobody->program() : kTool, args);
        }
        for (auto& p : programs) {
            ASSERT_TRUE(p->waitForFinished(60000));
            const QString e = QString::fromUtf8(p->readAllStandardError());
            if (p->exitCode() == testsupport::kCannotSetUp)
                GTEST_SKIP() << "no user to keep the file unwritable";
            EXPECT_EQ(p->exitCode(), c.status) << e.toStdString();
            if (c.status == 0) {
                EXPECT_FALSE(e.contains(QStringLiteral("日志"))) << e.toStdString();
                continue;
            }
            EXPECT_TRUE(e.contains(QString::fromUtf8(c.says))) << e.toStdString();
            if (c.pair == Pair::OwnLeft) {
                EXPECT_TRUE(e.contains(QStringLiteral("数据没有损坏"))) << e.toStdString();
            }
            EXPECT_TRUE(e.contains(path) && e.contains(journal)) << e.toStdString();
            for (const char* never : {"已损坏", "密钥", "malformed", "disk image"})
                EXPECT_FALSE(e.contains(QString::fromUtf8(never))) << e.toStdString();
        }
        holder.reset();
        if (c.readOnly == ReadOnly::AppendOnlyJournal) setAppendOnly(journal, false);
        for (const QString& f : {path, journal})
            QFile::setPermissions(f, QFile::Permissions(0x6644));
        QFile::setPermissions(st.station.folder(), QFile::Permissions(0x7700));
        if (c.pair == Pair::Committing) {
            int status = 0;
            ::waitpid(writer, &status, 0);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
            EXPECT_FALSE(QFile::exists(journal));
            auto check = db::Connection::open(path, testsupport::kKey);
            EXPECT_EQ(
                check->scalar("SELECT count(*) FROM TestData WHERE JianYi = 'committed'").toInt(),
                200);
            continue;
        }
        EXPECT_EQ(bytesOf(path), fileBefore);
        EXPECT_EQ(bytesOf(journal), journalBefore);
        if (c.pair == Pair::OwnLeft) {
            // The same pair, writable: rolled back with nothing lost.
            QString e;
            EXPECT_EQ(run(print, nullptr, &e), 0) << e.toStdString();
            EXPECT_FALSE(QFile::exists(journal));
            auto check = db::Connection::open(path, testsupport::kKey);
            EXPECT_EQ(check->scalar("SELECT count(*) FROM TestData WHERE JianYi = 'x'").toInt(), 0);
            EXPECT_EQ(check->scalar("SELECT count(*) FROM TestData").toInt(), 200);
            EXPECT_EQ(check->scalar("PRAGMA integrity_check").toString(), "ok");
        }
    }
}

// Measurements of a 13-line storehouse on two days, for each kind of report.
void measuredTwice(ReportStation& st);

// Why the tool prints nothing, in the keeper's words on every line: the cause
// in Chinese, the database named as it lies on disk, no statement and none of
// the engine's or the C library's English.
TEST_F(ReportTool, SaysWhyInTheKeepersWords) {
    measuredTwice(st);
    writeIni();
    const QString path = st.station.databasePath();
    st.station.release();
    const QString pdf = out.filePath(QStringLiteral("w.pdf"));
    const QString folder = QFileInfo(path).absolutePath();
    // The file as another program may have named it.
    const QString renamed = QDir(folder).filePath(QStringLiteral("GRAININFOR.mdb"));
    const bool root = ::geteuid() == 0;
    std::optional<testsupport::ProgramForNobody> nobody;
    // Another user may reach the settings and list the station's folder.
    QFile::setPermissions(out.path(), QFile::Permissions(0x7777));
    QFile::setPermissions(ini, QFile::Permissions(0x6444));
    QFile::setPermissions(folder, QFile::Permissions(0x7755));
    const struct {
        const char* name;
        QStringList report;
        std::function<void()> before;
        int status;
        QString says;
        QString names;     // the file named, "" none
        QString pdf = {};  // where the PDF goes, when it is not a folder's file
    } cases[] = {
        {"no such storehouse",
         {"storehouse", "--house", "9号仓", "--date", "2024-05-01"},
         {},
         1,
         QStringLiteral("没有仓房“9号仓”"),
         {}},
        // A comparison names the time that has no measurement, or both.
        {"no measurement at the second time",
         {"compare", "--house", "1号仓", "--time1", "2024-05-03 08:30:00", "--time2",
          "2024-05-02 08:30:00"},
         {},
         1,
         QStringLiteral("1号仓在时间2（2024年05月02日 08:30:00）没有检测数据"),
         {}},
        {"no measurement at the first time",
         {"compare", "--house", "1号仓", "--time1", "2024-05-02 08:30:00", "--time2",
          "2024-05-01 08:30:00"},
         {},
         1,
         QStringLiteral("1号仓在时间1（2024年05月02日 08:30:00）没有检测数据"),
         {}},
        {"no measurement at either time",
         {"compare", "--house", "1号仓", "--time1", "2024-05-02 08:30:00", "--time2",
          "2024-05-04 08:30:00"},
         {},
         1,
         QStringLiteral("1号仓在时间1（2024年05月02日 08:30:00）和时间2（2024年05月04日 "
                        "08:30:00）都没有检测数据"),
         {}},
        {"a PDF folder that is not there",
         {"management"},
         {},
         4,
         QStringLiteral("无法写入文件"),
         {}},
        // The tool runs without a terminal of its own.
        {"the terminal, without one",
         {"management"},
         {},
         4,
         QStringLiteral("没有控制终端"),
         QStringLiteral("/dev/tty"),
         QStringLiteral("/dev/tty")},
        {"an unreadable database, named as on disk",
         {"management"},
         [&] {
             ASSERT_TRUE(QFile::rename(path, renamed));
             QFile::setPermissions(renamed, QFileDevice::Permissions());
             if (root) nobody.emplace(kTool);
         },
         3,
         db::kNoAccessText,
         renamed},
        {"no database",
         {"management"},
         [&] {
             nobody.reset();
             ASSERT_TRUE(QFile::remove(renamed));
         },
         3,
         QStringLiteral("找不到数据库文件"),
         path},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.before) c.before();
        const QString target = !c.pdf.isEmpty() ? c.pdf
                               : c.status == 4  ? out.filePath(QStringLiteral("none/w.pdf"))
                                                : pdf;
        QString e;
        const auto asNobody = [&](QProcess& p) {
            if (nobody)
                nobody->prepare(p);
            else
                p.setChildProcessModifier([] { ::setsid(); });  // no controlling terminal
        };
        const int status = run(QStringList{"--settings", ini, "--pdf", target} + c.report, nullptr,
                               &e, asNobody, nobody ? nobody->program() : kTool);
        if (status == testsupport::kCannotSetUp) GTEST_SKIP() << "no user to keep the file from";
        EXPECT_EQ(status, c.status) << e.toStdString();
        EXPECT_TRUE(e.contains(c.says)) << e.toStdString();
        if (!c.names.isEmpty()) {
            EXPECT_TRUE(e.contains(c.names)) << e.toStdString();
        }
        // The tool's own lines (Qt's notes on its environment aside, such as
        // a missing XDG_RUNTIME_DIR here).
        const QStringList lines =
            e.split(QLatin1Char('\n')).filter(QRegularExpression(QStringLiteral("^orva-report: ")));
        EXPECT_FALSE(lines.isEmpty()) << e.toStdString();
        for (const QString& line : lines)
            EXPECT_TRUE(testsupport::inKeepersWords(line.mid(13), {c.names, target, path}));
    }
}

// A PDF that cannot be written whole is told as not written, status 4 with
// the cause, and nothing cut lies under its name: a file there before stays
// as it was. A device takes the PDF directly, each write checked.
TEST_F(ReportTool, APdfItCannotWriteWholeIsToldAndNothingCutIsLeft) {
    measuredTwice(st);
    writeIni();
    st.station.release();
    // The tool runs in this test's own mount namespace, where a small file
    // system fills up part-way through the PDF.
    const QString full = out.filePath(QStringLiteral("full"));
    ASSERT_TRUE(QDir().mkpath(full));
    const testsupport::ScopedTmpfs small(QFile::encodeName(full), "size=8k");
    if (!small.mounted()) GTEST_SKIP() << "no mount namespace for a small file system";
    const QString old = QDir(full).filePath(QStringLiteral("old.pdf"));
    {
        QFile f(old);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("kept");
    }
    const struct {
        const char* name;
        QString pdf;
    } cases[] = {
        {"the device that is always full", QStringLiteral("/dev/full")},
        {"a new file on a full disk", QDir(full).filePath(QStringLiteral("m.pdf"))},
        {"a file there before, on a full disk", old},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QString e;
        EXPECT_EQ(run({"--settings", ini, "--pdf", c.pdf, "storehouse", "--house", "1号仓",
                       "--date", "2024-05-01"},
                      nullptr, &e),
                  4);
        const QStringList lines =
            e.split(QLatin1Char('\n')).filter(QRegularExpression(QStringLiteral("^orva-report: ")));
        EXPECT_EQ(lines.size(), 1) << e.toStdString();
        EXPECT_TRUE(lines.value(0).contains(c.pdf) &&
                    lines.first().contains(QStringLiteral("磁盘空间不足")))
            << e.toStdString();
        EXPECT_TRUE(testsupport::inKeepersWords(lines.value(0).mid(13), {c.pdf}));
        EXPECT_EQ(QDir(full).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                  QStringList{QStringLiteral("old.pdf")});
        EXPECT_EQ(bytesOf(old), "kept");
    }
    struct stat device {};
    EXPECT_TRUE(::stat("/dev/full", &device) == 0 && S_ISCHR(device.st_mode));
}

// A pipe takes the PDF as a pipe, whatever name leads to it: /dev/stdout
// and the /dev/fd/N a shell hands over (">(…)") are links to a pipe that
// names no file. The tool's own standard output holds the PDF alone (no
// layout name after it). A reader that goes before the end is told as the
// cause, status 4, never the tool's end by SIGPIPE.
TEST_F(ReportTool, APipeTakesThePdfAsAPipe) {
    measuredTwice(st);
    writeIni();
    st.station.release();
    enum class Pipe { StandardOutput, HandedOver, ReaderGoes };
    const struct {
        const char* name;
        Pipe pipe;
        int status;
        const char* says;  // on stderr, "" nothing
    } cases[] = {
        {"its own standard output", Pipe::StandardOutput, 0, ""},
        {"a pipe handed over as /dev/fd/5", Pipe::HandedOver, 0, ""},
        {"a FIFO whose reader goes before the end", Pipe::ReaderGoes, 4,
         "读取的一方已经关闭了管道"},
    };
    const QString fifo = out.filePath(QStringLiteral("fifo"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int ends[2] = {-1, -1};
        QString pdf = QStringLiteral("/dev/stdout");
        if (c.pipe == Pipe::HandedOver) {
            ASSERT_EQ(::pipe2(ends, O_CLOEXEC), 0);
            pdf = QStringLiteral("/dev/fd/5");
        } else if (c.pipe == Pipe::ReaderGoes) {
            // A reader there before the tool, its pipe holding one page:
            // the tool's write waits once that is full.
            ends[0] =
                ::open(QFile::encodeName(fifo).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
            ASSERT_GE(ends[0], 0);
            ASSERT_GE(::fcntl(ends[0], F_SETPIPE_SZ, 4096), 0);
            pdf = fifo;
        }
        QProcess p;
        const int handed = ends[1];
        if (c.pipe == Pipe::HandedOver)
            p.setChildProcessModifier([handed] {
                if (handed == 5)
                    ::fcntl(5, F_SETFD, 0);  // dup2 onto itself would keep close-on-exec
                else
                    ::dup2(handed, 5);
            });
        p.start(kTool, {"--settings", ini, "--pdf", pdf, "storehouse", "--house", "1号仓", "--date",
                        "2024-05-01"});
        ASSERT_TRUE(p.waitForStarted());
        QByteArray piped;
        if (c.pipe == Pipe::HandedOver) {
            ::close(ends[1]);  // the tool's copy is the only writer: read to its end
            piped = drain(ends[0]);
        } else if (c.pipe == Pipe::ReaderGoes) {
            // The reader goes once the first bytes are there.
            pollfd readable{ends[0], POLLIN, 0};
            EXPECT_EQ(::poll(&readable, 1, 60000), 1);
        }
        if (ends[0] >= 0) ::close(ends[0]);
        ASSERT_TRUE(p.waitForFinished(60000));
        const QByteArray o = p.readAllStandardOutput();
        const QString e = QString::fromUtf8(p.readAllStandardError());
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << "ended by a signal";
        EXPECT_EQ(p.exitCode(), c.status) << e.toStdString();
        if (c.pipe == Pipe::StandardOutput) piped = o;
        if (c.status == 0) {
            EXPECT_TRUE(piped.startsWith("%PDF-") && piped.endsWith("%%EOF\n"))
                << piped.left(20).toStdString() << "…" << piped.right(20).toStdString();
            EXPECT_EQ(QString::fromUtf8(c.pipe == Pipe::HandedOver ? o : QByteArray()),
                      c.pipe == Pipe::HandedOver ? QStringLiteral("DataRlen16\n") : QString());
            continue;
        }
        const QStringList lines =
            e.split(QLatin1Char('\n')).filter(QRegularExpression(QStringLiteral("^orva-report: ")));
        ASSERT_EQ(lines.size(), 1) << e.toStdString();
        EXPECT_TRUE(lines.first().contains(pdf) &&
                    lines.first().contains(QString::fromUtf8(c.says)))
            << e.toStdString();
        EXPECT_TRUE(o.isEmpty()) << o.toStdString();
    }
}

// A descriptor's name (/dev/fd/N) stands for what the tool has open as N
// when it starts and takes the name, never for a descriptor it opens later,
// its database's among them: such a name is one it cannot write, told as
// that, and no file of the station is replaced. The tool runs with only the
// descriptors it opens itself: one it inherited (this test's own files,
// CTest's log the test runs under) would take the PDF in its file's place.
TEST_F(ReportTool, ADescriptorsNameStandsForWhatItWasWhenTheToolStarted) {
    measuredTwice(st);
    writeIni();
    const QString path = st.station.databasePath();
    st.station.release();
    const QByteArray file = bytesOf(path);
    // A file of this test held open without close-on-exec, as CTest holds its
    // log, at a number among those asked for.
    const QString held = out.filePath(QStringLiteral("held.log"));
    const QByteArray log = "this test's own log\n";
    {
        QFile f(held);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write(log) == log.size());
    }
    const int heldFd = ::open(QFile::encodeName(held).constData(), O_WRONLY | O_APPEND);
    ASSERT_GE(heldFd, 3);
    ASSERT_LE(heldFd, 20) << "no free descriptor among those asked for";
    const auto onlyItsOwn = [](QProcess& p) {
        p.setChildProcessModifier([] {
            if (::close_range(3, ~0U, CLOSE_RANGE_CLOEXEC) != 0) ::_exit(testsupport::kCannotSetUp);
        });
    };
    for (int fd = 3; fd <= 20; ++fd) {
        const QString pdf = QStringLiteral("/dev/fd/%1").arg(fd);
        QString e;
        const int status =
            run({"--settings", ini, "--pdf", pdf, "management"}, nullptr, &e, onlyItsOwn);
        if (status == testsupport::kCannotSetUp) {
            ::close(heldFd);
            GTEST_SKIP() << "the descriptors of this test cannot be kept from the tool";
        }
        EXPECT_TRUE(status == 0 || status == 4) << pdf.toStdString() << ": " << e.toStdString();
        ASSERT_TRUE(bytesOf(path) == file) << pdf.toStdString() << " replaced the database";
        if (status == 4) {
            EXPECT_TRUE(e.contains(QStringLiteral("无法写入文件 ") + pdf)) << e.toStdString();
        }
    }
    ::close(heldFd);
    for (const QString& c : db::companionFiles(path))
        EXPECT_FALSE(QFile::exists(c)) << c.toStdString();
    EXPECT_TRUE(bytesOf(held) == log) << "a file of this test was written over";
}

// Usage errors are told in the tool's words too, before its usage.
TEST_F(ReportTool, UsageErrorsInTheToolsWords) {
    const QStringList usage[] = {
        {"--pdf", "x.pdf", "--bogus", "management"},
        {"--pdf"},
        {"management"},
        {"--pdf", "x.pdf", "silo"},
        {"--pdf", "x.pdf", "storehouse", "--house", "1号仓", "--date", "2024-13-01"},
    };
    for (const QStringList& args : usage) {
        SCOPED_TRACE(args.join(' ').toStdString());
        QString o, e;
        EXPECT_EQ(run(args, &o, &e), 2);
        EXPECT_TRUE(o.isEmpty());
        const QStringList own =
            e.split(QLatin1Char('\n')).filter(QRegularExpression(QStringLiteral("^orva-report: ")));
        ASSERT_EQ(own.size(), 1) << e.toStdString();
        const QString reason = own.first();
        // Options and report names are the tool's own, each left as a dash
        // so the marks around it keep their spacing; the rest is Chinese.
        QString words = reason.mid(13);
        words.replace(QRegularExpression(QStringLiteral("--?[a-z0-9]+|management|storehouse|cable|"
                                                        "compare|yyyy-MM-dd")),
                      QStringLiteral("-"));
        EXPECT_TRUE(testsupport::inKeepersWords(words)) << e.toStdString();
        EXPECT_TRUE(e.contains(QStringLiteral("用法：orva-report"))) << e.toStdString();
    }
}

// A settings file the tool cannot use is refused before any database is
// opened, in the station's own words (what the station's check says of the
// same file): one that names no station folder would otherwise print the
// default folder's depot.
TEST_F(ReportTool, RefusesASettingsFileAsTheStationDoes) {
    measuredTwice(st);
    const QString path = st.station.databasePath();
    st.station.release();
    // A depot in the default station folder, keyed as the named files ask.
    const QString data = out.filePath(QStringLiteral("data"));
    const QString fallback = data + QStringLiteral("/orva/station");
    ASSERT_TRUE(QDir().mkpath(fallback));
    ASSERT_TRUE(QFile::copy(path, fallback + QStringLiteral("/GrainInfor.mdb")));
    const QByteArray key = QStringLiteral("[database]\nkey=%1\n").arg(testsupport::kKey).toUtf8();
    const QByteArray station =
        QStringLiteral("[station]\nfolder=%1\n").arg(st.station.folder()).toUtf8();
    const struct {
        const char* name;
        std::optional<QByteArray> content;  // none: no such file
    } cases[] = {
        {"no station folder", key},
        {"a time scale of 0", station + key + "[clock]\ntimeScale=0\n"},
        {"garbled", testsupport::garbageBytes(500, 7u)},
        {"not there", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = out.filePath(QStringLiteral("%1.ini").arg(c.name));
        if (c.content) {
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(*c.content);
        }
        QString why;
        ASSERT_FALSE(platform::Settings::instance().loadNamed(file, &why, /*needsStation=*/true));
        const QString pdf = out.filePath(QStringLiteral("s.pdf"));
        QString o, e;
        const auto defaultData = [&](QProcess& p) {
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert("XDG_DATA_HOME", data);
            p.setProcessEnvironment(env);
        };
        EXPECT_EQ(run({"--settings", file, "--pdf", pdf, "compare", "--house", "1号仓", "--time1",
                       "2024-05-03 08:30:00", "--time2", "2024-05-01 08:30:00"},
                      &o, &e, defaultData),
                  2);
        EXPECT_EQ(e, QStringLiteral("orva-report: %1\n").arg(why));
        EXPECT_TRUE(o.isEmpty()) << o.toStdString();
        EXPECT_FALSE(QFile::exists(pdf));
    }
    // The same files' refusals in the usage's list of statuses.
    QString o;
    EXPECT_EQ(run({"--help"}, &o), 0);
    EXPECT_TRUE(o.contains(QStringLiteral("2  用法错误，或设置文件不能使用"))) << o.toStdString();
}

// Measurements of a 13-line storehouse on two days, for each kind of report.
void measuredTwice(ReportStation& st) {
    st.house(1, 13, 2, 4);
    st.addHouses();
    std::map<int, int> r;
    for (int i = 0; i < 104; ++i) r[i] = 150 + i % 50;
    st.measurement(1, "2024-05-01 08:30:00", r);
    r[0] = 210;
    st.measurement(1, "2024-05-03 08:30:00", r);
}

// The settings file lies in a folder another user may rename entries in (no
// sticky bit), who exchanges a folder of theirs with the one above it over
// and over while the tool starts: each run prints from the file it checked,
// or refuses the other user's file it found; none takes its station folder
// from a file it did not check.
TEST_F(ReportTool, TakesItsSettingsOnlyFromTheFileItChecked) {
    if (::geteuid() != 0) GTEST_SKIP() << "not root: no file of another user's to swap in";
    measuredTwice(st);
    st.station.release();
    const QString shared = out.filePath(QStringLiteral("shared"));
    ASSERT_TRUE(QDir().mkpath(shared + "/conf"));
    ASSERT_TRUE(QDir().mkpath(shared + "/other"));
    QFile::setPermissions(shared, QFile::Permissions(0x7777));
    const QString others = shared + "/other/orva.ini";
    ASSERT_TRUE(testsupport::writeBytes(shared + "/conf/orva.ini",
                                        QStringLiteral("[station]\nfolder=%1\n[database]\nkey=%2\n")
                                            .arg(st.station.folder(), testsupport::kKey)
                                            .toUtf8()));
    ASSERT_TRUE(testsupport::writeBytes(
        others, QStringLiteral("[station]\nfolder=%1\n").arg(out.filePath("others")).toUtf8()));
    ASSERT_EQ(::chown(QFile::encodeName(others).constData(), 65534, 65534), 0);
    std::atomic<bool> stop = false;
    std::thread exchanging([&] {
        const QByteArray a = QFile::encodeName(shared + "/conf");
        const QByteArray b = QFile::encodeName(shared + "/other");
        while (!stop)
            ::renameat2(AT_FDCWD, a.constData(), AT_FDCWD, b.constData(), RENAME_EXCHANGE);
    });
    int printed = 0;
    for (int i = 0; i < 30; ++i) {
        QString e;
        const int status = run({"--settings", shared + "/conf/orva.ini", "--pdf",
                                out.filePath(QStringLiteral("r.pdf")), "management"},
                               nullptr, &e);
        if (status == 0) {
            ++printed;
            continue;
        }
        EXPECT_EQ(status, 2) << e.toStdString();
        EXPECT_TRUE(e.contains(QStringLiteral("属于其他用户 nobody"))) << e.toStdString();
    }
    stop = true;
    exchanging.join();
    EXPECT_GT(printed, 0);
}

const QStringList kEveryReport[] = {
    {"storehouse", "--house", "1号仓", "--date", "2024-05-01"},
    {"cable", "--house", "1号仓", "--date", "2024-05-03"},
    {"compare", "--house", "1号仓", "--time1", "2024-05-03 08:30:00", "--time2",
     "2024-05-01 08:30:00"},
    {"management"},
};

// The station may be showing a report from its work tables (a silo's 13
// cables) while a keeper prints with the tool: the tool's work tables are its
// own, so the station's report stays as it is and its file is not written.
TEST_F(ReportTool, LeavesTheStationsFileAndItsOwnReportAsTheyWere) {
    measuredTwice(st);
    for (int i = 1; i <= 13; ++i) {
        const QString line = QString::number(i);
        st.station.insert("KuW", {{"HouseName", "5号筒仓"}, {"KuWH", line}});
        st.station.insert("FengRTable", {{"KuWH", line}, {"KuL1", "18.5"}, {"Kuw", line}});
    }
    st.station.insert("LiangQTable", {{"HouseName", "5号筒仓"}, {"GArg", "18.5"}});
    st.station.insert("WenDuTable", {{"HouseName", "5号筒仓"}, {"DianLanNo", "1"}});
    st.station.insert("jcsj", {{"housename", "5号筒仓"}});
    st.station.insert("tabwencomp", {{"kuwh", "1"}, {"HouseLabel", "5号筒仓"}});
    std::map<QString, QStringList> shown;
    for (const char* t : core::kReportWorkTables) shown[t] = rowsOf(st.station.conn(), t);
    writeIni();
    const QString path = st.station.databasePath();
    st.station.release();
    const QByteArray md5 = QCryptographicHash::hash(bytesOf(path), QCryptographicHash::Md5);
    const QDateTime modified = QFileInfo(path).lastModified();

    auto station = db::Connection::open(path, testsupport::kKey);  // the station runs meanwhile
    for (const QStringList& report : kEveryReport) {
        QString e;
        EXPECT_EQ(run(QStringList{"--settings", ini, "--pdf", out.filePath("r.pdf")} + report,
                      nullptr, &e),
                  0)
            << e.toStdString();
        for (const char* t : core::kReportWorkTables)
            EXPECT_EQ(rowsOf(*station, t), shown[t]) << report.first().toStdString() << " " << t;
    }
    station.reset();
    EXPECT_EQ(QCryptographicHash::hash(bytesOf(path), QCryptographicHash::Md5).toHex(),
              md5.toHex());
    EXPECT_EQ(QFileInfo(path).lastModified(), modified);
    for (const QString& c : db::companionFiles(path))
        EXPECT_FALSE(QFile::exists(c)) << c.toStdString();
}

// Every open of the station first takes away the scratch folders a killed
// check left in the temporary folder, which every user may write: a link of
// such a name, with or without a process, and a link in a real leftover lead
// to a folder of the keeper's, which stays whole; the tool prints all the same.
TEST_F(ReportTool, ALinkAtAScratchFoldersNameLeavesWhatItLeadsToAlone) {
    measuredTwice(st);
    writeIni();
    st.station.release();
    QTemporaryDir temp, keepers;
    ASSERT_TRUE(QDir().mkpath(keepers.filePath("photos")));
    ASSERT_TRUE(testsupport::writeBytes(keepers.filePath("notes.txt"), "the keeper's notes"));
    ASSERT_TRUE(testsupport::writeBytes(keepers.filePath("photos/silo.bmp"), "a picture"));
    const QString leftover = temp.filePath("orva-log-check-999999997-abcdef");
    ASSERT_TRUE(QDir().mkpath(leftover));
    for (const QString& at :
         {temp.filePath("orva-log-check-x"), temp.filePath("orva-log-check-999999999-abcdef"),
          leftover + "/station"})
        ASSERT_TRUE(QFile::link(keepers.path(), at));
    const QStringList keeper = testsupport::treeOf(keepers.path());
    QString e;
    EXPECT_EQ(run({"--settings", ini, "--pdf", out.filePath("r.pdf"), "management"}, nullptr, &e,
                  [&](QProcess& p) {
                      QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
                      env.insert("TMPDIR", temp.path());
                      p.setProcessEnvironment(env);
                  }),
              0)
        << e.toStdString();
    EXPECT_EQ(testsupport::treeOf(keepers.path()), keeper);
    EXPECT_TRUE(QFileInfo(temp.filePath("orva-log-check-x")).isSymLink());
    EXPECT_TRUE(QFileInfo(temp.filePath("orva-log-check-999999999-abcdef")).isSymLink());
    EXPECT_TRUE(QFileInfo(leftover + "/station").isSymLink());
}

// How the station is kept from the tool's writes: its permissions (the tool
// run as another user when the test runs as root, who writes anything), or a
// read-only mount of its folder in a namespace of the tool's own (a CD, a
// write-protected stick).
enum class Unwritable { Permissions, ReadOnlyMount };

TEST_F(ReportTool, PrintsAStationItCannotWriteIntoAFolderElsewhere) {
    measuredTwice(st);
    writeIni();
    const QString path = st.station.databasePath();
    st.station.release();
    const QByteArray file = bytesOf(path);
    // Anyone may read the station and the settings and write the PDF's folder.
    QFile::setPermissions(out.path(), QFile::Permissions(0x7777));
    QFile::setPermissions(ini, QFile::Permissions(0x4444));
    QFile::setPermissions(path, QFile::Permissions(0x4444));
    QFile::setPermissions(st.station.folder(), QFile::Permissions(0x5555));
    struct Restore {  // so that the temporary folder can go
        QString folder;
        ~Restore() { QFile::setPermissions(folder, QFile::Permissions(0x7700)); }
    } restore{st.station.folder()};
    const bool root = ::geteuid() == 0;
    const QByteArray folder = QFile::encodeName(st.station.folder());
    const QString home = out.path();

    for (const Unwritable how : {Unwritable::Permissions, Unwritable::ReadOnlyMount}) {
        SCOPED_TRACE(int(how));
        std::optional<testsupport::ProgramForNobody> nobody;
        if (how == Unwritable::Permissions && root) {
            nobody.emplace(kTool);
            ASSERT_EQ(nobody->failed().join(' ').toStdString(), "");
        }
        const auto keptOut = [&](QProcess& p) {
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert("HOME", home);
            p.setProcessEnvironment(env);
            if (nobody)
                nobody->prepare(p);
            else if (how == Unwritable::ReadOnlyMount)
                p.setChildProcessModifier([folder] {
                    if (!testsupport::ownMountNamespace() || !testsupport::mountReadOnly(folder))
                        _exit(testsupport::kCannotSetUp);
                });
        };
        for (const QStringList& report : kEveryReport) {
            const QString pdf =
                out.filePath(QStringLiteral("%1-%2.pdf").arg(int(how)).arg(report.first()));
            QString e;
            const int status = run(QStringList{"--settings", ini, "--pdf", pdf} + report, nullptr,
                                   &e, keptOut, nobody ? nobody->program() : kTool);
            if (status == testsupport::kCannotSetUp)
                GTEST_SKIP() << "no namespace or user to keep the station unwritable";
            EXPECT_EQ(status, 0) << report.first().toStdString() << ": " << e.toStdString();
            EXPECT_TRUE(QFile::exists(pdf)) << pdf.toStdString();
        }
    }
    EXPECT_EQ(bytesOf(path), file);
    for (const QString& c : db::companionFiles(path))
        EXPECT_FALSE(QFile::exists(c)) << c.toStdString();
}

}  // namespace
