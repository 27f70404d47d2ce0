// Month backup, restore and delete through the work file, on a real keyed
// station database and plain work files.
#include <gtest/gtest.h>
#include <cerrno>
#include <cstring>
#include <functional>
#include <limits>

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "backup/files/backup_folder.h"
#include "backup/month/month_file.h"
#include "backup/month/month_lists.h"
#include "backup/month/work_table.h"
#include "backup/sbf/month_record.h"
#include "core/data/delivered_rows.h"
#include "core/data/station_limits.h"
#include "core/files/month_file_name.h"
#include "tests/backup/file_bytes.h"
#include "tests/support/station.h"
#include "tests/support/time_limit.h"

using namespace backup;

namespace {

using backup_test::readAll;
using backup_test::writeAll;

// Readings 100 + i, then 32767 from slot `used` on: a measured row's blob.
QByteArray blob(int used, int seed) {
    QByteArray b;
    for (int i = 0; i < 512; ++i) {
        const int v = i < used ? 100 + i + seed : 32767;
        b.append(char(v & 0xFF)).append(char((v >> 8) & 0xFF));
    }
    return b;
}

// A record limit no file of these tests comes near.
constexpr qint64 kRoomy = 1000;

struct Month : ::testing::Test {
    testsupport::Station station{testsupport::Station::kSchemaOnly};
    QTemporaryDir backupDir;
    std::shared_ptr<db::Connection> work;

    void SetUp() override {
        const QString workPath = QDir(station.folder()).filePath("cwsj.mdb");
        core::createMonthBackupFile(workPath);
        work = db::Connection::open(workPath, QString());
    }
    db::Connection& main() { return station.conn(); }

    void addRow(int house, const QString& date, int seed = 0, const QByteArray& points = {},
                const QVariant& weather = QStringLiteral("晴")) {
        station.addMeasurement(house, date, points.isNull() ? blob(300, seed) : points,
                               {{"InTemperature", 18.5 + seed},
                                {"OutTemperature", 3276.7},
                                {"InHumidity", 61.0},
                                {"OutHumidity", 3276.6},
                                {"GrainWater", 13.1},
                                {"TianQ", weather},
                                {"JianCR", QStringLiteral("张三")},
                                {"JianYi", QStringLiteral("正常")}});
    }
    // Three storehouses over May to July 2024; house 1 has June and July.
    void addDepot() {
        addRow(1, "2024-06-03 09:00:00", 1);
        addRow(2, "2024-06-03 09:05:00", 2);
        addRow(1, "2024-06-17 09:00:00", 3);
        addRow(2, "2024-05-20 00:00:00", 4);
        addRow(1, "2024-07-01 08:00:00", 5);
        addRow(3, "2024-06-30 23:59:59", 6);
        addRow(3, "2024-07-01 00:00:00", 7);
    }
    int count(const QString& where = "1", const QVariantList& params = {}) {
        return main().scalar("SELECT COUNT(*) FROM TestData WHERE " + where, params).toInt();
    }
    QList<db::Row> rowsOf(db::Connection& c) {
        return c.query("SELECT * FROM TestData ORDER BY HouseNo, TestDate");
    }
    QString backupMonth(const QString& month, int n = 512) {
        month::copyMonthToWork(main(), *work, month, n);
        const QString path = files::monthFilePath(backupDir.path(), month);
        QString error;
        EXPECT_TRUE(month::writeMonthFile(*work, path, n, &error)) << error.toStdString();
        return path;
    }
};

}  // namespace

TEST_F(Month, MonthListsAndDefaults) {
    EXPECT_TRUE(month::measuredMonths(main(), std::nullopt).isEmpty());
    addDepot();
    EXPECT_EQ(month::measuredMonths(main(), std::nullopt),
              QStringList({"2024年05月", "2024年06月", "2024年07月"}));
    EXPECT_EQ(month::measuredMonths(main(), 1), QStringList({"2024年06月", "2024年07月"}));
    EXPECT_EQ(month::measuredMonths(main(), 2), QStringList({"2024年05月", "2024年06月"}));
    EXPECT_TRUE(month::measuredMonths(main(), 0).isEmpty());

    const QStringList months{"2024年05月", "2024年06月", "2024年07月"};
    const std::pair<const char*, const char*> defaults[] = {
        {"2024年06月17日 09:00:00", "2024年06月"},
        {"2023年01月02日 10:00:00", "2024年07月"},  // shown month not listed: the latest
        {"", "2024年07月"},
    };
    for (const auto& [shown, want] : defaults)
        EXPECT_EQ(month::defaultMonth(months, QString::fromUtf8(shown)), QString::fromUtf8(want));
    EXPECT_EQ(month::defaultMonth({}, "2024年06月17日 09:00:00"), "");
}

// Months some storehouses skip, a month nobody measured in, a year's gap and
// a row without a date: the lists hold exactly the months the rows name.
TEST_F(Month, MonthListsFollowEveryStorehousesGaps) {
    const std::pair<int, const char*> rows[] = {
        {1, "2022-11-30 23:59:59"}, {1, "2023-01-15 09:00:00"}, {3, "2023-03-02 09:00:00"},
        {2, "2023-03-20 09:00:00"}, {3, "2023-04-01 00:00:00"}, {1, "2024-06-01 08:00:00"},
        {7, "2024-02-29 12:00:00"}, {2, "2024-12-31 10:00:00"}, {3, "2025-01-01 10:00:00"}};
    for (const auto& [house, date] : rows)
        main().exec("INSERT INTO TestData (HouseNo, TestDate) VALUES (?, ?)",
                    {house, QString::fromLatin1(date)});
    main().exec("INSERT INTO TestData (HouseNo, TestDate) VALUES (5, NULL)");
    const auto expected = [&](const QString& where, const QVariantList& p) {
        QStringList out;
        for (const auto& r : main().query("SELECT DISTINCT substr(TestDate, 1, 7) AS m FROM "
                                          "TestData WHERE TestDate IS NOT NULL " +
                                              where + " ORDER BY m",
                                          p))
            out << QDate::fromString(r.value(0).toString(), "yyyy-MM").toString("yyyy年MM月");
        return out;
    };
    EXPECT_EQ(month::measuredMonths(main(), std::nullopt), expected("", {}));
    EXPECT_EQ(month::measuredMonths(main(), std::nullopt).size(), 8);
    for (int house : {1, 2, 3, 5, 7})
        EXPECT_EQ(month::measuredMonths(main(), house), expected("AND HouseNo = ?", {house}))
            << house;
}

TEST_F(Month, BackupWritesEveryStorehouseOfTheMonth) {
    addDepot();
    for (int n : {512, 256}) {
        SCOPED_TRACE(n);
        const QString path = backupMonth("2024年06月", n);
        EXPECT_EQ(QFileInfo(path).fileName(), "2024年06月cwsj.sbf");
        const QByteArray bytes = readAll(path);
        ASSERT_EQ(bytes.size(), 4 * sbf::recordSize(n));  // houses 1, 2, 1, 3 of June
        const sbf::ParsedFile p = sbf::parseFile(bytes, n, path, QDate(2024, 6, 1));
        ASSERT_TRUE(p.ok);
        EXPECT_EQ(p.rows[0].testDate, QDateTime(QDate(2024, 6, 3), QTime(9, 0)));
        EXPECT_EQ(p.rows[3].houseNo, 3);
        EXPECT_EQ(p.rows[3].testDate, QDateTime(QDate(2024, 6, 30), QTime(23, 59, 59)));
        EXPECT_EQ(p.rows[0].points, blob(300, 1).left(2 * n));
        EXPECT_EQ(p.rows[0].numbers[1], 3276.7f);
        // The work table keeps the month's rows, 2N point bytes each.
        EXPECT_EQ(month::workRowCount(*work), 4);
        EXPECT_EQ(work->scalar("SELECT MAX(length(TemperatureSet)) FROM TestData").toInt(), 2 * n);
    }
    EXPECT_FALSE(QFileInfo::exists(files::monthFilePath(backupDir.path(), "2024年05月")));
}

TEST_F(Month, ShortBlobAndNullTextBackUpAsInvalidReadingsAndBlanks) {
    addRow(4, "2024-06-05 10:00:00", 0, QByteArray::fromHex("2C01"), QVariant());
    const QString path = backupMonth("2024年06月");
    const QByteArray rec = readAll(path);
    ASSERT_EQ(rec.size(), 1224);
    EXPECT_EQ(rec.mid(140, 4), QByteArray::fromHex("2C01FF7F"));
    EXPECT_EQ(rec.mid(1164, 20), QByteArray(20, ' '));
}

// A figure goes into the file as the readers read it: a number behind an
// ideographic blank as the number, blanks as a blank field (never 0).
TEST_F(Month, FiguresAreWrittenAsTheReadersReadThem) {
    addRow(4, "2024-06-05 10:00:00");
    main().exec("UPDATE TestData SET InTemperature = ?, GrainWater = '  '",
                {QStringLiteral("\u300025")});
    const QString path = backupMonth("2024年06月");
    const sbf::ParsedFile p = sbf::parseFile(readAll(path), 512, path, QDate(2024, 6, 1));
    ASSERT_TRUE(p.ok) << p.error.toStdString();
    ASSERT_EQ(p.rows.size(), 1u);
    EXPECT_EQ(p.rows[0].numbers[0], 25.0f);
    EXPECT_FALSE(p.rows[0].numbers[4].has_value());
    EXPECT_EQ(p.rows[0].numbers[2], 61.0f);
}

TEST_F(Month, RestoreAfterDeleteBringsBackOnlyTheMissingRows) {
    addDepot();
    const QList<db::Row> before = rowsOf(main());
    const QString path = backupMonth("2024年06月");

    EXPECT_EQ(month::deleteMonth(main(), 1, "2024年06月"), 2);
    EXPECT_EQ(count(), 5);
    EXPECT_EQ(count("HouseNo = 1"), 1);  // July stays
    EXPECT_EQ(count("HouseNo = 2"), 2);  // other storehouses stay

    const month::ReadOutcome r = month::readMonthFile(path, *work, 512, kRoomy);
    ASSERT_EQ(r.status, month::ReadOutcome::Read) << r.error.toStdString();
    EXPECT_EQ(r.rows, 4);
    EXPECT_EQ(month::mergeWorkIntoMain(*work, main(), 512), 2);
    const QList<db::Row> after = rowsOf(main());
    ASSERT_EQ(after.size(), before.size());
    for (int i = 0; i < after.size(); ++i) {
        for (int c = 0; c <= 7; ++c) EXPECT_EQ(after[i][c], before[i][c]) << i << "," << c;
        EXPECT_EQ(after[i][8].toString().trimmed(), before[i][8].toString()) << i;
    }
    // A month that is complete again appends nothing.
    EXPECT_EQ(month::mergeWorkIntoMain(*work, main(), 512), 0);
    EXPECT_EQ(count(), 7);
}

TEST_F(Month, RestoreIntoAnEmptyTableWithHalfBlobs) {
    addDepot();
    const QString path = backupMonth("2024年06月", 256);
    main().exec("DELETE FROM TestData");
    ASSERT_EQ(month::readMonthFile(path, *work, 256, kRoomy).status, month::ReadOutcome::Read);
    EXPECT_EQ(month::mergeWorkIntoMain(*work, main(), 256), 4);
    const QList<db::Row> rows = rowsOf(main());
    ASSERT_EQ(rows.size(), 4);
    for (const db::Row& r : rows) {
        const QByteArray b = r[7].toByteArray();
        ASSERT_EQ(b.size(), 1024);
        const QByteArray tail = b.mid(512);
        for (int i = 0; i < tail.size(); i += 2)
            ASSERT_EQ(tail.mid(i, 2), QByteArray("\xFF\x7F", 2));
    }
    EXPECT_EQ(rows[0][7].toByteArray().left(512), blob(300, 1).left(512));
}

TEST_F(Month, MissingOrBadFileLeavesTheWorkTable) {
    addDepot();
    month::copyMonthToWork(main(), *work, "2024年07月", 512);
    const QList<db::Row> workBefore = rowsOf(*work);
    ASSERT_EQ(workBefore.size(), 2);

    const QString gone = files::monthFilePath(backupDir.path(), "2023年01月");
    EXPECT_EQ(month::readMonthFile(gone, *work, 512, kRoomy).status, month::ReadOutcome::Missing);
    // No month file either, and nothing is waited on or read: a pipe nobody
    // writes, a link to an endless device, a folder. A read left waiting on
    // the pipe ends the test with a failure after its own bound.
    const std::pair<const char*, std::function<int(const QByteArray&)>> others[] = {
        {"2023年04月", [](const QByteArray& p) { return ::mkfifo(p.constData(), 0600); }},
        {"2023年05月", [](const QByteArray& p) { return ::symlink("/dev/zero", p.constData()); }},
        {"2023年06月", [](const QByteArray& p) { return ::mkdir(p.constData(), 0700); }},
    };
    {
        const testsupport::EndWithin limit(30);
        for (const auto& [monthText, make] : others) {
            const QString path =
                files::monthFilePath(backupDir.path(), QString::fromUtf8(monthText));
            ASSERT_EQ(make(QFile::encodeName(path)), 0) << monthText;
            EXPECT_EQ(month::readMonthFile(path, *work, 512, kRoomy).status,
                      month::ReadOutcome::Missing)
                << monthText;
        }
    }

    const QString bad = files::monthFilePath(backupDir.path(), "2023年02月");
    writeAll(bad, QByteArray(1223, ' '));
    const month::ReadOutcome r = month::readMonthFile(bad, *work, 512, kRoomy);
    EXPECT_EQ(r.status, month::ReadOutcome::Rejected);
    EXPECT_TRUE(
        r.error.contains("2023年02月cwsj.sbf的长度（1223字节）不是整数条记录（每条1224字节），"
                         "第1条记录不完整，没有恢复任何数据。"))
        << r.error.toStdString();
    EXPECT_EQ(rowsOf(*work), workBefore);

    // An empty file holds no record: refused, not restored as nothing.
    const QString empty = files::monthFilePath(backupDir.path(), "2023年03月");
    writeAll(empty, {});
    const month::ReadOutcome e = month::readMonthFile(empty, *work, 512, kRoomy);
    EXPECT_EQ(e.status, month::ReadOutcome::Rejected);
    EXPECT_TRUE(e.error.contains(QStringLiteral("没有任何记录"))) << e.error.toStdString();
    EXPECT_EQ(rowsOf(*work), workBefore);
    EXPECT_EQ(count(), 7);
}

TEST_F(Month, RecordLimitIsTheDepotsMonth) {
    const qint64 day = month::kRowsPerHouseAndDay;
    EXPECT_EQ(month::monthRecordLimit(6, "2024年06月"), 6 * 30 * day);
    EXPECT_EQ(month::monthRecordLimit(1, "2024年02月"), 29 * day);
    EXPECT_EQ(month::monthRecordLimit(0, "2023年02月"), 28 * day);  // no storehouse yet: one
    // A StoreHouse table of 12,000 rows lifts it no further than the most
    // storehouses a station holds.
    EXPECT_EQ(month::monthRecordLimit(12000, "2024年06月"), core::kMaxStorehouses * 30 * day);
    EXPECT_EQ(month::monthRecordLimit(6, "2024年13月"), 0);
    station.addStorehouse({1, QStringLiteral("1号仓"), 1});
    station.addStorehouse({2, QStringLiteral("2号仓"), 1});
    EXPECT_EQ(month::monthRecordLimit(main(), "2024年07月"), 2 * 31 * day);
}

// The size alone refuses a file: its blank records would not convert, so a
// refusal that names the record count shows nothing was read.
TEST_F(Month, OversizedFileIsRefusedUnread) {
    addDepot();
    month::copyMonthToWork(main(), *work, "2024年07月", 512);
    const QList<db::Row> workBefore = rowsOf(*work);
    const QString path = files::monthFilePath(backupDir.path(), "2024年04月");
    const struct {
        qint64 records, limit;
        const char* says;
    } cases[] = {
        {3, 3, "第1条记录中的仓号"},  // at the limit: read, and its first record fails
        {4, 3, "4条记录"},
        {0, 0, "没有任何记录"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.records);
        writeAll(path, QByteArray(c.records * sbf::recordSize(512), ' '));
        const month::ReadOutcome r = month::readMonthFile(path, *work, 512, c.limit);
        EXPECT_EQ(r.status, month::ReadOutcome::Rejected);
        EXPECT_TRUE(r.error.contains(QString::fromUtf8(c.says))) << r.error.toStdString();
        EXPECT_EQ(rowsOf(*work), workBefore);
    }

    // Sparse files against the limit of a three-storehouse depot: 4.9 GB,
    // and the 1.9 GB of a round every 5 s, which no round is that short for.
    station.addStorehouse({1, QStringLiteral("1号仓"), 1});
    station.addStorehouse({2, QStringLiteral("2号仓"), 1});
    station.addStorehouse({3, QStringLiteral("3号仓"), 1});
    month::copyMonthToWork(main(), *work, "2024年07月", 512);
    const qint64 limit = month::monthRecordLimit(main(), "2024年04月");
    for (const qint64 records : {qint64{4'000'000}, qint64{3 * 30 * 24 * 60 * 60 / 5}}) {
        SCOPED_TRACE(records);
        {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            ASSERT_TRUE(f.resize(records * sbf::recordSize(512)));
        }
        const month::ReadOutcome big = month::readMonthFile(path, *work, 512, limit);
        EXPECT_EQ(big.status, month::ReadOutcome::Rejected);
        EXPECT_TRUE(big.error.contains(QString::number(records))) << big.error.toStdString();
        EXPECT_TRUE(big.error.contains("2024年04月cwsj.sbf"));
        EXPECT_EQ(rowsOf(*work), workBefore);
    }
    QFile::remove(path);
}

// A month no date box of the station shows: a reading of it would stand as
// the newest (or oldest) for good.
TEST_F(Month, MonthsTheStationCannotShowAreRefused) {
    const struct {
        const char* month;
        bool read;
    } cases[] = {{"9999年12月", false},
                 {"2099年01月", false},
                 {"1948年12月", false},
                 {"1949年01月", true},
                 {"2098年12月", true}};
    for (const auto& c : cases) {
        const QString monthText = QString::fromUtf8(c.month);
        SCOPED_TRACE(c.month);
        sbf::MonthRow row;
        row.houseNo = 1;
        row.testDate = QDateTime(core::files::monthStart(monthText).addDays(4), QTime(10, 0));
        const QString path = files::monthFilePath(backupDir.path(), monthText);
        writeAll(path, sbf::buildRecord(row, 512));
        const month::ReadOutcome r = month::readMonthFile(path, *work, 512, kRoomy);
        EXPECT_EQ(r.status, c.read ? month::ReadOutcome::Read : month::ReadOutcome::Rejected);
        if (!c.read) {
            EXPECT_EQ(r.error,
                      "备份文件" + QDir::toNativeSeparators(path) + "是" + monthText +
                          "的备份，测温系统的日期只能在1949年到2098年之间，没有恢复任何数据。");
        }
    }
}

// Whoever can write the backup folder may cut the file while it is read.
TEST_F(Month, AFileCutWhileReadIsToldAsChanged) {
    addDepot();
    const QString path = backupMonth("2024年06月");
    month::copyMonthToWork(main(), *work, "2024年07月", 512);
    const QList<db::Row> workBefore = rowsOf(*work);
    const month::ReadOutcome r = month::readMonthFile(path, *work, 512, kRoomy, [&] {
        ASSERT_TRUE(QFile(path).resize(sbf::recordSize(512) * 2 + 100));
    });
    EXPECT_EQ(r.status, month::ReadOutcome::Rejected);
    EXPECT_EQ(r.error, "备份文件" + QDir::toNativeSeparators(path) +
                           "在恢复时被改动了（读到第3条记录时它变短了），没有恢复任何数据。");
    EXPECT_EQ(rowsOf(*work), workBefore);
}

TEST_F(Month, BadRecordAfterGoodOnesKeepsTheWorkTable) {
    addDepot();
    const QString path = backupMonth("2024年06月");
    month::copyMonthToWork(main(), *work, "2024年07月", 512);
    const QList<db::Row> workBefore = rowsOf(*work);
    QByteArray bytes = readAll(path);
    bytes.replace(2 * sbf::recordSize(512) + 20, 20, QByteArray(20, 'x'));  // third TestDate
    writeAll(path, bytes);
    const month::ReadOutcome r = month::readMonthFile(path, *work, 512, kRoomy);
    EXPECT_EQ(r.status, month::ReadOutcome::Rejected);
    EXPECT_TRUE(r.error.contains(QString::fromUtf8("第3条记录中的检测时间")))
        << r.error.toStdString();
    EXPECT_EQ(rowsOf(*work), workBefore);
}

TEST_F(Month, DeleteBindsTheMonthAndTheStorehouse) {
    addDepot();
    EXPECT_EQ(month::deleteMonth(main(), 3, "2024年06月"), 1);
    EXPECT_EQ(count("HouseNo = 3"), 1);  // 2024-07-01 00:00:00 is July
    EXPECT_THROW(month::deleteMonth(main(), 1, "2024年06月' OR '1'='1"), db::DbError);
    EXPECT_EQ(count(), 6);
}

TEST(BackupFolder, FolderAndRestoreList) {
    QTemporaryDir dir;
    const QString folder = dir.filePath("hlan");
    EXPECT_FALSE(files::yayn(folder));
    EXPECT_TRUE(files::restoreMonths(folder).isEmpty());
    writeAll(folder, "x");  // a file of that name is no folder
    EXPECT_FALSE(files::yayn(folder));
    QFile::remove(folder);
    ASSERT_TRUE(QDir().mkpath(folder));
    EXPECT_TRUE(files::yayn(folder));
    EXPECT_FALSE(files::yayn(QString()));

    for (const char* name : {"2024年06月cwsj.sbf", "2023年12月CWSJ.SBF", "1.txt", "x.sbf",
                             "2024年6月cwsj.sbf", "CwPz.mdb"})
        writeAll(QDir(folder).filePath(QString::fromUtf8(name)), "");
    QDir(folder).mkdir(QString::fromUtf8("2022年01月cwsj.sbf.d"));
    // Regular files only: no pipe, link to a device or folder at a month's name.
    const QByteArray at = QFile::encodeName(folder + "/");
    ASSERT_EQ(::mkfifo((at + "2022年02月cwsj.sbf").constData(), 0600), 0);
    ASSERT_EQ(::symlink("/dev/zero", (at + "2022年03月cwsj.sbf").constData()), 0);
    ASSERT_EQ(::mkdir((at + "2022年04月cwsj.sbf").constData(), 0700), 0);
    ASSERT_EQ(::symlink("2024年06月cwsj.sbf", (at + "2022年05月cwsj.sbf").constData()), 0);
    EXPECT_EQ(files::restoreMonths(folder),
              QStringList({"2022年05月", "2023年12月", "2024年06月"}));
    // The file of a month is found in the spelling it has.
    EXPECT_EQ(QFileInfo(files::monthFilePath(folder, "2023年12月")).fileName(),
              QString::fromUtf8("2023年12月CWSJ.SBF"));
    EXPECT_EQ(files::monthFilePath(folder, "../x"), "");
}

// A log left beside the configuration file by an interrupted write would be
// replayed into the copy put in its place.
TEST(BackupFolder, ADatabaseCopiedOverLosesTheOldFilesLog) {
    QTemporaryDir dir;
    const QString config = dir.filePath("CwPz.mdb");
    core::createConfigBackupFile(config);
    const QString target = dir.filePath("station/CwPz.mdb");
    QDir().mkpath(dir.filePath("station"));
    {
        // Another database's log, complete with a commit, under the target's name.
        auto other = db::Connection::open(dir.filePath("other.mdb"), QString(), true);
        other->exec("PRAGMA journal_mode = WAL");
        other->exec("PRAGMA wal_autocheckpoint = 0");
        other->exec("CREATE TABLE Unrelated (x)");
        ASSERT_TRUE(QFile::copy(dir.filePath("other.mdb-wal"), target + "-wal"));
    }
    writeAll(target, "the file the log belonged to");
    QString error;
    ASSERT_TRUE(files::copyDatabaseOver(config, target, "配置文件", &error)) << error.toStdString();
    EXPECT_FALSE(QFileInfo::exists(target + "-wal"));
    auto c = db::Connection::open(target, QString());
    EXPECT_TRUE(c->hasTable("WenSWz"));
    EXPECT_FALSE(c->hasTable("Unrelated"));
    EXPECT_EQ(c->scalar("PRAGMA integrity_check").toString(), "ok");
}

TEST(BackupFolder, ReplaceFileKeepsTheOldFileOnFailure) {
    QTemporaryDir dir;
    const QString path = dir.filePath("a.sbf");
    writeAll(path, "old");
    QString error;
    EXPECT_TRUE(files::replaceFile(path, "new", "月备份", &error));
    EXPECT_EQ(readAll(path), "new");
    EXPECT_FALSE(files::replaceFile(dir.filePath("missing/a.sbf"), "x", "月备份", &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(files::copyFileOver(dir.filePath("none"), path, "月备份", &error));
    EXPECT_EQ(readAll(path), "new");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"a.sbf"}));  // no leftovers
}

// A write the disk refuses names its cause; "Unknown error" is never the whole story.
TEST(BackupFolder, AWriteFailureNamesItsCause) {
    QTemporaryDir dir;
    const QString full = QStringLiteral("磁盘空间不足");
    const struct {
        const char* name;
        int osError;
        qint64 needed;
        QString says;
    } cases[] = {
        {"no space left", ENOSPC, 10, full},
        {"over quota", EDQUOT, 10, full},
        {"more than the disk has free", 0, std::numeric_limits<qint64>::max(), full},
        {"refused", EACCES, 10, QStringLiteral("没有访问权限")},
    };
    for (const auto& c : cases) {
        const QString cause = files::writeFailureCause(c.osError, QStringLiteral("Unknown error"),
                                                       dir.path(), c.needed);
        EXPECT_TRUE(cause.contains(c.says)) << c.name << ": " << cause.toStdString();
        EXPECT_NE(cause, QStringLiteral("Unknown error")) << c.name;
    }
    // The system's error in the keeper's words, never the C library's English.
    EXPECT_EQ(files::writeFailureCause(EIO, QStringLiteral("Input/output error"), dir.path(), 1),
              QStringLiteral("读写磁盘时出错"));
    EXPECT_EQ(files::writeFailureCause(0, QStringLiteral("Unknown error"), dir.path(), 1),
              QStringLiteral("无法写入该文件"));
}

// The free space comes from the folder itself, not from the mount table: a
// write a gigabyte beyond it is told as a full disk, a small one is not.
TEST(BackupFolder, TheFreeSpaceIsAskedOfTheFolder) {
    QTemporaryDir dir;
    const qint64 free = files::freeBytes(dir.path());
    ASSERT_GT(free, 0);
    const QString said = QStringLiteral("the device's words");
    EXPECT_TRUE(files::writeFailureCause(0, said, dir.path(), free + (qint64(1) << 30))
                    .contains(QStringLiteral("磁盘空间不足")));
    EXPECT_EQ(files::writeFailureCause(0, said, dir.path(), 1), said);
    // A folder that cannot be asked claims no full disk.
    EXPECT_EQ(files::freeBytes(dir.filePath("missing")), -1);
    EXPECT_EQ(files::writeFailureCause(0, said, dir.filePath("missing"), 1), said);
}
