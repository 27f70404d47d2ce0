// orva in a process of its own, as a keeper or a service manager runs it:
// stopped by a signal it closes the database as "退出" does, leaving the rows
// in the file and no journal beside it; started on a station folder it cannot
// write it says so, on standard error too, and never that the database is
// missing.
#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <functional>
#include <optional>

#include "platform/db/connection.h"
#include "platform/db/database_files.h"
#include "platform/db/file_holders.h"
#include "tests/support/keepers_words.h"
#include "tests/support/mount_namespace.h"
#include "tests/support/program_for_nobody.h"
#include "tests/support/station.h"
#include "tools/demo/demo_station.h"

namespace {

const QString kKey = QStringLiteral("5807");

// The demo depot in a temporary folder everybody may read.
struct Depot {
    QTemporaryDir dir;
    QString ini, station, database, home;
    Depot() {
        demo::StationOptions o;
        o.days = 3;
        o.passwordIterations = 50;
        demo::writeDemoStation(dir.path(), o);
        ini = dir.filePath("orva.ini");
        station = dir.filePath("station");
        database = station + "/GrainInfor.mdb";
        home = dir.filePath("home");
        QDir().mkpath(home);
        // The sample keeps its settings file (the key) and database files
        // to their writer; the station run as another user reads them here.
        for (const QString& f : {ini, database, station + "/cwsj.mdb", station + "/CwPz.mdb"})
            QFile::setPermissions(f, QFile::Permissions(0x6644));
        QFile::setPermissions(dir.path(), QFile::Permissions(0x7755));
        QFile::setPermissions(home, QFile::Permissions(0x7777));
    }
    QProcessEnvironment environment() const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", home);
        env.insert("XDG_CONFIG_HOME", home + "/config");
        env.insert("XDG_DATA_HOME", home + "/data");
        env.insert("XDG_RUNTIME_DIR", home);
        env.insert("QT_QPA_PLATFORM", "offscreen");
        return env;
    }
};

const QString kProgram = QStringLiteral(ORVA_BINARY_DIR "/bin/orva");

bool waitFor(const std::function<bool()>& done, int ms = 20000) {
    for (int waited = 0; waited < ms; waited += 50) {
        if (done()) return true;
        QThread::msleep(50);
    }
    return done();
}

TEST(StationProcess, AStopBySignalClosesTheDatabaseAsExitDoes) {
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(signal);
        Depot depot;
        QProcess orva;
        orva.setProcessEnvironment(depot.environment());
        orva.start(kProgram, {"--settings", depot.ini});
        ASSERT_TRUE(orva.waitForStarted());
        // The station has the database open once it holds a descriptor of it.
        ASSERT_TRUE(waitFor([&] {
            return db::otherProcessesHoldingFile(depot.database).contains(orva.processId());
        }));
        int before = 0;
        {
            // Rows another program adds while the station runs.
            auto c = db::Connection::open(depot.database, kKey);
            before = c->scalar("SELECT count(*) FROM TestData").toInt();
            c->exec("INSERT INTO TestData SELECT * FROM TestData");
        }

        ::kill(static_cast<pid_t>(orva.processId()), signal);
        ASSERT_TRUE(orva.waitForFinished(20000));
        EXPECT_EQ(orva.exitStatus(), QProcess::NormalExit) << "ended by its own shutdown";
        for (const QString& c : db::companionFiles(depot.database))
            EXPECT_FALSE(QFile::exists(c)) << c.toStdString();
        EXPECT_EQ(db::Connection::open(depot.database, kKey)
                      ->scalar("SELECT count(*) FROM TestData")
                      .toInt(),
                  2 * before);
    }
}

// The settings are read at every start without the temporary folder: one
// that is not there (and is not made), or one on a full file system
// (mounted in a namespace of the station's own), keeps the station from
// nothing.
TEST(StationProcess, StartsWithoutTheTemporaryFolder) {
    for (const bool full : {false, true}) {
        SCOPED_TRACE(full ? "on a full file system" : "not there");
        Depot depot;
        const QString temp = depot.dir.filePath(full ? "temp" : "gone/temp");
        if (full) {
            ASSERT_TRUE(QDir().mkpath(temp));
        }
        QProcessEnvironment env = depot.environment();
        env.insert("TMPDIR", temp);
        QProcess orva;
        orva.setProcessEnvironment(env);
        const QByteArray point = QFile::encodeName(temp);
        const QByteArray filler = point + "/filler", size = "size=8k";
        if (full)
            // Nothing allocated after the fork.
            orva.setChildProcessModifier([point, filler, size] {
                if (!testsupport::ownMountNamespace() || !testsupport::mountTmpfs(point, size) ||
                    !testsupport::fillUp(filler))
                    _exit(testsupport::kCannotSetUp);
            });
        orva.start(kProgram, {"--settings", depot.ini});
        ASSERT_TRUE(orva.waitForStarted());
        // It has read its settings once it holds the database they name; a
        // refusal is a line on standard error (then a box that waits).
        QString told;
        waitFor([&] {
            orva.waitForReadyRead(50);
            told += QString::fromUtf8(orva.readAllStandardError());
            return orva.state() == QProcess::NotRunning ||
                   told.contains(QStringLiteral("orva: ")) ||
                   db::otherProcessesHoldingFile(depot.database).contains(orva.processId());
        });
        if (orva.state() == QProcess::NotRunning && orva.exitCode() == testsupport::kCannotSetUp)
            GTEST_SKIP() << "no namespace for a full file system";
        if (!db::otherProcessesHoldingFile(depot.database).contains(orva.processId())) {
            ADD_FAILURE() << "not started: " << told.toStdString();
            orva.kill();
            orva.waitForFinished();
            continue;
        }
        ::kill(static_cast<pid_t>(orva.processId()), SIGTERM);
        ASSERT_TRUE(orva.waitForFinished(20000));
        told += QString::fromUtf8(orva.readAllStandardError());
        EXPECT_FALSE(told.contains(QStringLiteral("orva: "))) << told.toStdString();
        EXPECT_EQ(orva.exitStatus(), QProcess::NormalExit);
        if (!full) {
            EXPECT_FALSE(QFileInfo::exists(depot.dir.filePath("gone")));
        }
    }
}

// How the station folder is made unwritable for the station: its permissions
// (the program run as another user when the test runs as root, who writes
// anything), or a read-only mount of the folder in a namespace of its own.
enum class Unwritable { Permissions, ReadOnlyMount };

TEST(StationProcess, AFolderItCannotWriteIsToldAsSuchNeverAsAMissingDatabase) {
    for (const Unwritable how : {Unwritable::Permissions, Unwritable::ReadOnlyMount}) {
        SCOPED_TRACE(int(how));
        Depot depot;
        const QByteArray fileBefore = [&] {
            QFile f(depot.database);
            f.open(QIODevice::ReadOnly);
            return f.readAll();
        }();
        const bool root = ::geteuid() == 0;
        QProcess orva;
        orva.setProcessEnvironment(depot.environment());
        QString program = kProgram;
        std::optional<testsupport::ProgramForNobody> nobody;
        const QByteArray folder = QFile::encodeName(depot.station);
        if (how == Unwritable::Permissions) {
            if (root) {
                nobody.emplace(kProgram);
                ASSERT_EQ(nobody->failed().join(' ').toStdString(), "");
                program = nobody->program();
                nobody->prepare(orva);
            } else {
                QFile::setPermissions(depot.station, QFile::Permissions(0x5555));
            }
        } else {
            orva.setChildProcessModifier([folder] {
                if (!testsupport::ownMountNamespace() || !testsupport::mountReadOnly(folder))
                    _exit(testsupport::kCannotSetUp);
            });
        }
        orva.start(program, {"--settings", depot.ini});
        ASSERT_TRUE(orva.waitForStarted()) << program.toStdString();
        // The message names the folder; the program then waits on its message box.
        QString err;
        waitFor([&] {
            orva.waitForReadyRead(50);
            err += QString::fromUtf8(orva.readAllStandardError());
            return err.contains(QStringLiteral("不能写入")) || orva.state() == QProcess::NotRunning;
        });
        if (orva.state() == QProcess::NotRunning && orva.exitCode() == testsupport::kCannotSetUp)
            GTEST_SKIP() << "no namespace or user to make the folder unwritable";
        orva.kill();
        orva.waitForFinished();
        QFile::setPermissions(depot.station, QFile::Permissions(0x7755));

        QStringList lines;
        for (const QString& l : err.split('\n'))
            if (l.startsWith(QStringLiteral("orva: "))) lines << l;
        ASSERT_EQ(lines.size(), 1) << err.toStdString();
        EXPECT_TRUE(lines.first().contains(QString::fromUtf8("站点文件夹不能写入")))
            << lines.first().toStdString();
        EXPECT_TRUE(lines.first().contains(depot.station)) << lines.first().toStdString();
        EXPECT_FALSE(lines.first().contains(QString::fromUtf8("找不到")));
        EXPECT_FALSE(lines.first().contains(QString::fromUtf8("恢复")));
        QFile f(depot.database);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), fileBefore);
    }
}

// The station's lines on standard error from a start as a user without the
// test's rights (nobody when the test runs as root, the test's own user
// otherwise), up to the first line that holds `until`.
QStringList startLinesAsAnotherUser(const Depot& depot, const QString& ini, const QString& until) {
    QProcess orva;
    orva.setProcessEnvironment(depot.environment());
    QString program = kProgram;
    std::optional<testsupport::ProgramForNobody> nobody;
    if (::geteuid() == 0) {
        nobody.emplace(kProgram);
        EXPECT_EQ(nobody->failed().join(' ').toStdString(), "");
        program = nobody->program();
        nobody->prepare(orva);
    }
    orva.start(program, {"--settings", ini});
    EXPECT_TRUE(orva.waitForStarted()) << program.toStdString();
    QString err;
    waitFor([&] {
        orva.waitForReadyRead(50);
        err += QString::fromUtf8(orva.readAllStandardError());
        return err.contains(until) || orva.state() == QProcess::NotRunning;
    });
    orva.kill();
    orva.waitForFinished();
    QStringList lines;
    for (const QString& l : err.split('\n'))
        if (l.startsWith(QStringLiteral("orva: "))) lines << l;
    return lines;
}

// Files the station may not read, and a first start in an empty folder it
// may not write, are told as such in Chinese, naming the file or folder:
// never as a missing database, a full disk or SQLite's own words; the box's
// lines joined as Chinese text joins them.
TEST(StationProcess, FilesItMayNotReadAndAFolderItMayNotWriteAreToldAsSuch) {
    const struct {
        const char* name;
        std::function<QString(Depot&)> spoil;  // the ini to start with
        std::function<QString(const Depot&)> named;
        QString says;
    } cases[] = {
        {"database",
         [](Depot& d) {
             QFile::setPermissions(d.database, QFile::ReadOwner | QFile::WriteOwner);
             return d.ini;
         },
         [](const Depot& d) { return d.database; }, QString::fromUtf8("没有读取数据库文件的权限")},
        {"journal",
         [](Depot& d) {
             testsupport::writeThenDie(d.database, {"DELETE FROM TestData WHERE rowid % 3 = 0"},
                                       testsupport::KilledIn::Transaction);
             QFile::setPermissions(d.database + "-journal", QFile::ReadOwner | QFile::WriteOwner);
             return d.ini;
         },
         [](const Depot& d) { return d.database + "-journal"; }, QString::fromUtf8("没有读取权限")},
        {"first start",
         [](Depot& d) {
             const QString empty = d.dir.filePath("empty");
             QDir().mkpath(empty);
             QFile::setPermissions(empty, QFile::Permissions(0x5555));
             const QString ini = d.dir.filePath("empty.ini");
             QFile f(ini);
             f.open(QIODevice::WriteOnly);
             f.write(QStringLiteral("[station]\nfolder=%1\n[database]\nkey=%2\n")
                         .arg(empty, kKey)
                         .toUtf8());
             QFile::setPermissions(ini, QFile::Permissions(0x4444));
             return ini;
         },
         [](const Depot& d) { return d.dir.filePath("empty"); },
         QString::fromUtf8("站点文件夹不能写入，无法创建数据库")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Depot depot;
        const QString ini = c.spoil(depot);
        const QStringList lines = startLinesAsAnotherUser(depot, ini, c.says);
        ASSERT_EQ(lines.size(), 1) << lines.join('\n').toStdString();
        const QString& line = lines.first();
        EXPECT_TRUE(line.contains(c.says)) << line.toStdString();
        EXPECT_TRUE(line.contains(c.named(depot))) << line.toStdString();
        for (const char* wrong : {"找不到", "磁盘空间", "已满", "unable to open", "cannot open"})
            EXPECT_FALSE(line.contains(QString::fromUtf8(wrong))) << line.toStdString();
        EXPECT_FALSE(testsupport::blankAfterFullWidthMark(line)) << line.toStdString();
        QFile::setPermissions(depot.dir.filePath("empty"), QFile::Permissions(0x7755));
    }
}

// A folder in the database's place is named once, first, and stays as it is.
// Values another program left where the station's own windows store none
// (a fraction in a whole-number column, text and binary data where a
// figure goes, a number past its column) are read as they lie: the station
// starts on them as on the depot it was, tells nothing at its start, and
// leaves every one of them as it found it.
TEST(StationProcess, StartsOnValuesAsAnotherProgramLeftThem) {
    Depot depot;
    const struct {
        const char* statement;
        QVariant value;
    } spoiled[] = {
        {"UPDATE BuildInfor SET BudianWidth = ? WHERE HouseNu = 3", 2.5},
        {"UPDATE BuildInfor SET HouseKind = ? WHERE HouseNu = 4", QByteArray("\x00\xff", 2)},
        {"UPDATE StoreHouse SET StoreCount = ? WHERE HouseNo = 2", qint64(2147483648)},
        {"UPDATE StoreHouse SET HuoWW = ? WHERE HouseNo = 1", QStringLiteral("abc")},
        {"UPDATE GrainInfoHS SET GrainCount = ? WHERE HouseNo = 1", QStringLiteral("  ")},
        {"UPDATE TestData SET InTemperature = ? WHERE rowid % 3 = 0", QStringLiteral("abc")},
        {"UPDATE TestData SET OutHumidity = ? WHERE rowid % 3 = 1", 1e308},
        {"UPDATE WenSWz SET CableDirection = ? WHERE HouseNo = 2", 1.5},
        {"UPDATE CanShuA SET HighPoint = ?", 22.5},
        {"UPDATE CanShuA SET CurveInvalid = ?", QStringLiteral("abc")},
    };
    const QString everyValue = QStringLiteral(
        "SELECT group_concat(quote(BudianWidth) || quote(HouseKind)) FROM BuildInfor "
        "UNION ALL SELECT group_concat(quote(StoreCount) || quote(HuoWW)) FROM StoreHouse "
        "UNION ALL SELECT group_concat(quote(GrainCount)) FROM GrainInfoHS "
        "UNION ALL SELECT group_concat(quote(InTemperature) || quote(OutHumidity)) FROM TestData "
        "UNION ALL SELECT group_concat(quote(CableDirection)) FROM WenSWz "
        "UNION ALL SELECT group_concat(quote(HighPoint) || quote(CurveInvalid)) FROM CanShuA");
    QStringList before;
    {
        auto c = db::Connection::open(depot.database, kKey);
        for (const auto& v : spoiled) c->exec(QString::fromLatin1(v.statement), {v.value});
        for (const db::Row& r : c->query(everyValue)) before << r.value(0).toString();
    }
    QProcess orva;
    orva.setProcessEnvironment(depot.environment());
    orva.start(kProgram, {"--settings", depot.ini});
    ASSERT_TRUE(orva.waitForStarted());
    ASSERT_TRUE(waitFor(
        [&] { return db::otherProcessesHoldingFile(depot.database).contains(orva.processId()); }));
    ::kill(static_cast<pid_t>(orva.processId()), SIGTERM);
    ASSERT_TRUE(orva.waitForFinished(20000));
    EXPECT_EQ(orva.exitStatus(), QProcess::NormalExit);
    const QString told = QString::fromUtf8(orva.readAllStandardError());
    EXPECT_FALSE(told.contains(QStringLiteral("orva: "))) << told.toStdString();
    QStringList after;
    for (const db::Row& r : db::Connection::open(depot.database, kKey)->query(everyValue))
        after << r.value(0).toString();
    EXPECT_EQ(after, before);
}

TEST(StationProcess, AFolderInTheDatabasesPlaceIsNamedOnce) {
    Depot depot;
    ASSERT_TRUE(QFile::remove(depot.database));
    ASSERT_TRUE(QDir().mkpath(depot.database + "/kept"));
    const QStringList lines =
        startLinesAsAnotherUser(depot, depot.ini, QString::fromUtf8("重新启动"));
    EXPECT_EQ(lines.join('\n').toStdString(),
              ("orva: " + depot.database +
               QString::fromUtf8(": 数据库名被文件夹占用。请把这个文件夹移出站点文件夹或者改名，"
                                 "然后重新启动。"))
                  .toStdString());
    EXPECT_TRUE(QFileInfo(depot.database + "/kept").isDir());
}

}  // namespace
