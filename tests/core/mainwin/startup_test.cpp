// The start-up road: splash tick → OpenDatabase → CheckDatabaseVersion →
// Form1, and every way it can end early with a message naming the cause.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPixmap>
#include <QTemporaryFile>
#include <cstdio>
#include <functional>

#include "core/startup/database_check.h"
#include "core/startup/left_log.h"
#include "platform/db/database_files.h"
#include "tests/core/mainwin/mainwin_fixture.h"
#include "tests/support/station.h"

namespace {

using mainwin::StationTest;
namespace forms = core::forms;

TEST(VersionValue, SinglePrecisionEqualityWithNineteenTenths) {
    using core::startup::versionMatches;
    EXPECT_TRUE(versionMatches(QVariant(1.9f)));
    EXPECT_TRUE(versionMatches(QVariant(1.9)));
    EXPECT_TRUE(versionMatches(QVariant(QStringLiteral("1.9"))));
    EXPECT_TRUE(versionMatches(QVariant(QStringLiteral(" 1.9 "))));
    EXPECT_FALSE(versionMatches(QVariant(1.91)));
    EXPECT_FALSE(versionMatches(QVariant(QStringLiteral("1.91"))));
    EXPECT_FALSE(versionMatches(QVariant(2)));
    EXPECT_FALSE(versionMatches(QVariant(QStringLiteral("abc"))));
    EXPECT_FALSE(versionMatches(QVariant()));
}

// What the program writes to standard error meanwhile.
class StderrCapture {
public:
    StderrCapture() {
        file_.open();
        std::fflush(stderr);
        saved_ = ::dup(2);
        ::dup2(file_.handle(), 2);
    }
    ~StderrCapture() { restore(); }
    // The lines the station wrote itself (Qt's own warnings left out).
    QStringList stationLines() {
        restore();
        QFile f(file_.fileName());
        f.open(QIODevice::ReadOnly);
        QStringList lines;
        for (const QString& l : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n')))
            if (l.startsWith(QStringLiteral("orva: "))) lines << l;
        return lines;
    }

private:
    void restore() {
        if (saved_ < 0) return;
        std::fflush(stderr);
        ::dup2(saved_, 2);
        ::close(saved_);
        saved_ = -1;
    }
    QTemporaryFile file_;
    int saved_ = -1;
};

QByteArray bytesOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class StartupRoad : public StationTest {
protected:
    // Runs the splash's timer tick at once.
    void runRoad() {
        auto& splash = forms::FrmMain();
        EXPECT_TRUE(splash.Timer1.isActive());
        EXPECT_EQ(splash.Timer1.interval(), 2000);
        splash.Timer1_Timer();
        EXPECT_FALSE(forms::FrmMainLoaded()) << "the splash is gone either way";
    }
    void expectFailedWith(const QString& fragment) {
        ASSERT_TRUE(ended.has_value());
        EXPECT_EQ(*ended, 1);
        EXPECT_FALSE(forms::Form1Loaded());
        ASSERT_EQ(messages().size(), 1) << messages().join(" | ").toStdString();
        EXPECT_TRUE(messages().first().contains(fragment)) << messages().first().toStdString();
    }
};

TEST_F(StartupRoad, GoodDatabaseShowsTheMainWindowWithTheDepotTitle) {
    runRoad();
    ASSERT_TRUE(forms::Form1Loaded());
    EXPECT_FALSE(ended.has_value());
    EXPECT_TRUE(messages().isEmpty()) << messages().join(" | ").toStdString();
    auto& f = forms::Form1();
    auto& s = core::shared();
    EXPECT_EQ(s.DepotTitle, QString::fromUtf8("示范粮库"));
    EXPECT_EQ(f.Label12->text(), s.DepotTitle);
    EXPECT_EQ(s.MainViewState, 0);
    EXPECT_EQ(s.CurveMode, 4);
    EXPECT_EQ(s.MeasureKind, 1);
    EXPECT_TRUE(f.Timer1.isActive()) << "the settings row exists, so the blink timer runs";
    EXPECT_EQ(platform::applicationTitle(), QStringLiteral("zedida"));
    EXPECT_FALSE(f.Picture1->picture().isNull()) << "orva.bmp is the welcome picture";
    EXPECT_EQ(s.ViewPictures.size(), 19u);
    EXPECT_EQ(s.ViewPicturesDown.size(), 19u);
    for (int i = 0; i <= 3; ++i) EXPECT_TRUE(f.cws[i]->isHidden());
}

TEST_F(StartupRoad, VersionOtherThanNineteenTenthsEndsWithTheVersionMessage) {
    struct Case {
        const char* sql;
        bool passes;
    };
    const Case cases[] = {
        {"UPDATE Version SET Version = 1.91", false},
        {"DELETE FROM Version", false},
        {"UPDATE Version SET Version = '1.9'", true},
        {"DROP TABLE Version", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        connect()->exec(QString::fromLatin1(c.sql));
        dialogs().messages.clear();
        ended.reset();
        runRoad();
        if (c.passes) {
            EXPECT_TRUE(forms::Form1Loaded());
            EXPECT_FALSE(ended.has_value());
            mainwin::unloadAll();
            ended.reset();
        } else {
            expectFailedWith(core::startup::kVersionMessage);
        }
        core::resetShared();
        connect()->exec("DROP TABLE IF EXISTS Version");
        connect()->exec("CREATE TABLE Version (Version SINGLE)");
        connect()->exec("INSERT INTO Version VALUES (1.9)");
    }
}

TEST_F(StartupRoad, MissingDatabaseNamesTheFile) {
    ASSERT_TRUE(QFile::remove(databasePath()));
    runRoad();
    expectFailedWith(QStringLiteral("GrainInfor.mdb"));
    EXPECT_TRUE(messages().first().contains(QString::fromUtf8("找不到数据库文件")));
}

TEST_F(StartupRoad, WrongKeyIsReportedAsSuch) {
    platform::Settings::instance().setOverride(platform::Settings::kDatabaseKey, "9999");
    runRoad();
    expectFailedWith(QString::fromUtf8("密钥"));
}

TEST_F(StartupRoad, NotADatabaseIsReportedLikeAWrongKey) {
    {
        QFile f(databasePath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QByteArray(4096, 'x'));
    }
    runRoad();
    expectFailedWith(QString::fromUtf8("无法打开数据库文件"));
}

TEST_F(StartupRoad, MissingTableIsNamed) {
    connect()->exec("DROP TABLE WenSWz");
    runRoad();
    expectFailedWith(QString::fromUtf8("缺少数据表"));
    EXPECT_TRUE(messages().first().contains(QStringLiteral("WenSWz"), Qt::CaseInsensitive))
        << messages().first().toStdString();
}

// A program that holds the file alone (as a compaction does) stops the start;
// one that merely writes does not (readers go on beside the log).
TEST_F(StartupRoad, FileLockedByAnotherProgramIsReported) {
    auto other = connect();
    other->exec("PRAGMA journal_mode = DELETE");
    other->exec("PRAGMA locking_mode = EXCLUSIVE");
    other->exec("BEGIN EXCLUSIVE");
    other->exec("UPDATE StoreName SET StoreName = StoreName");
    runRoad();
    other->rollback();
    expectFailedWith(QString::fromUtf8("占用"));
}

// A database file the station cannot write opens for viewing, and the keeper
// is told at start which file cannot be written. A folder that cannot be
// written cannot take the log beside the file, so nothing opens: the keeper
// is told that the folder cannot be written, never that the database is
// missing. (Root writes anything: the case needs an ordinary user; the
// program itself is run as one in tests/app.)
TEST_F(StartupRoad, ReadOnlyDatabaseOrFolderIsToldAtStart) {
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
    const struct {
        const char* name;
        QString target;
        QFile::Permissions keep;
        bool opens;
    } cases[] = {
        {"database", databasePath(), QFile::ReadOwner | QFile::ReadUser, true},
        {"folder", stationDir(),
         QFile::ReadOwner | QFile::ExeOwner | QFile::ReadUser | QFile::ExeUser, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A log and index already beside the file would let it open anyway.
        ASSERT_TRUE(db::removeCompanions(databasePath()));
        const QFile::Permissions before = QFile::permissions(c.target);
        ASSERT_TRUE(QFile::setPermissions(c.target, c.keep));
        dialogs().messages.clear();
        ended.reset();
        runRoad();
        QFile::setPermissions(c.target, before);
        EXPECT_EQ(forms::Form1Loaded(), c.opens);
        ASSERT_EQ(messages().size(), 1) << messages().join(" | ").toStdString();
        EXPECT_TRUE(messages().first().contains(QStringLiteral("不能写入")));
        EXPECT_FALSE(messages().first().contains(QStringLiteral("找不到")));
        EXPECT_TRUE(messages().first().contains(QDir::toNativeSeparators(c.target)))
            << messages().first().toStdString();
        forms::unloadForm1();
        mainwin::flushDeletes();
        core::resetShared();
    }
}

// A log is applied only to the file it was written for. The station ran,
// folded its rows into the file, wrote more and was killed; the keeper then
// put an older copy of the file back over it. Folding that log into the copy
// would leave rows out of order and missing from their index: the start is
// refused naming both files, and both stay byte for byte as they were.
TEST_F(StartupRoad, ALogBesideAnOlderCopyOfTheFileIsRefusedAndBothStayAsTheyWere) {
    testsupport::leaveForeignLog(databasePath(),
                                 {"DELETE FROM TestData WHERE rowid % 3 = 0",
                                  "INSERT INTO TestData SELECT * FROM TestData WHERE rowid < 100"});
    const QString log = databasePath() + "-wal";
    const QByteArray fileBefore = bytesOf(databasePath());
    const QByteArray logBefore = bytesOf(log);

    EXPECT_EQ(core::startup::checkLeftLog(databasePath(), "5807").verdict,
              core::startup::LeftLog::Foreign);
    StderrCapture err;
    runRoad();
    expectFailedWith(QString::fromUtf8("不是一对"));
    EXPECT_TRUE(messages().first().contains(databasePath()));
    EXPECT_TRUE(messages().first().contains(log));
    const QStringList lines = err.stationLines();
    ASSERT_EQ(lines.size(), 1) << lines.join('\n').toStdString();
    EXPECT_TRUE(lines.first().contains(log)) << lines.first().toStdString();
    core::resetShared();
    EXPECT_EQ(bytesOf(databasePath()), fileBefore);
    EXPECT_EQ(bytesOf(log), logBefore);
}

// The same crash without the file replaced: the log is the file's own, the
// station opens with every row the killed run committed, and the log is
// folded into the file at once.
TEST_F(StartupRoad, ALogLeftByAKilledRunOpensWithItsRowsAndIsFoldedIn) {
    int expected = 0;
    {
        auto c = connect();
        c->exec("INSERT INTO TestData SELECT * FROM TestData");
        ASSERT_TRUE(c->foldLog());
        // What the killed run leaves: the rows it keeps and those it copies.
        expected =
            c->scalar("SELECT count(*) FROM TestData WHERE rowid % 3 <> 0").toInt() +
            c->scalar("SELECT count(*) FROM TestData WHERE rowid % 3 <> 0 AND rowid < 100").toInt();
    }
    testsupport::writeThenDie(databasePath(),
                              {"DELETE FROM TestData WHERE rowid % 3 = 0",
                               "INSERT INTO TestData SELECT * FROM TestData WHERE rowid < 100"});
    ASSERT_GT(QFileInfo(databasePath() + "-wal").size(), 0);
    EXPECT_EQ(core::startup::checkLeftLog(databasePath(), "5807").verdict,
              core::startup::LeftLog::Fits);

    runRoad();
    ASSERT_TRUE(forms::Form1Loaded()) << messages().join(" | ").toStdString();
    EXPECT_TRUE(messages().isEmpty()) << messages().join(" | ").toStdString();
    auto& conn = *core::shared().data.MainDataEnv->conn;
    EXPECT_EQ(conn.scalar("SELECT count(*) FROM TestData").toInt(), expected);
    EXPECT_EQ(conn.scalar("PRAGMA integrity_check").toString(), "ok");
    EXPECT_EQ(QFileInfo(databasePath() + "-wal").size(), 0) << "the log is in the file";
}

// A database file of no bytes (cut short by a copy) is refused in the
// keeper's words and left as it is: still empty, nothing made beside it.
TEST_F(StartupRoad, AnEmptyDatabaseFileIsRefusedUntouched) {
    {
        QFile f(databasePath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    }
    runRoad();
    expectFailedWith(QString::fromUtf8("数据库文件是空的（0 字节）"));
    EXPECT_TRUE(messages().first().contains(databasePath()));
    EXPECT_FALSE(messages().first().contains(QStringLiteral("missing")));
    core::resetShared();
    EXPECT_EQ(QFileInfo(databasePath()).size(), 0);
    for (const QString& c : db::companionFiles(databasePath()))
        EXPECT_FALSE(QFile::exists(c)) << c.toStdString();
}

// Every refusal of the start is one line on standard error too, naming the
// file and the cause, for a station started from a terminal or a service.
TEST_F(StartupRoad, EveryRefusalIsOneLineOnStandardErrorNamingTheFile) {
    const struct {
        const char* name;
        std::function<void()> spoil;
        QString cause;
    } cases[] = {
        {"missing", [&] { QFile::remove(databasePath()); }, QString::fromUtf8("找不到数据库文件")},
        {"empty",
         [&] {
             QFile f(databasePath());
             f.open(QIODevice::WriteOnly | QIODevice::Truncate);
         },
         QString::fromUtf8("0 字节")},
        {"version", [&] { connect()->exec("UPDATE Version SET Version = 1.91"); },
         core::startup::kVersionMessage},
        {"table", [&] { connect()->exec("DROP TABLE WenSWz"); }, QStringLiteral("WenSWz")},
        {"depot name", [&] { connect()->exec("DELETE FROM StoreName"); },
         QStringLiteral("StoreName")},
        {"key",
         [&] {
             platform::Settings::instance().setOverride(platform::Settings::kDatabaseKey, "9999");
         },
         QString::fromUtf8("密钥")},
    };
    const QByteArray good = bytesOf(databasePath());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.spoil();
        dialogs().messages.clear();
        ended.reset();
        StderrCapture err;
        runRoad();
        expectFailedWith(c.cause);
        const QStringList lines = err.stationLines();
        ASSERT_EQ(lines.size(), 1) << lines.join('\n').toStdString();
        EXPECT_TRUE(lines.first().contains(databasePath())) << lines.first().toStdString();
        EXPECT_TRUE(lines.first().contains(c.cause.simplified())) << lines.first().toStdString();
        core::resetShared();
        platform::Settings::instance().clearOverrides();
        platform::Settings::instance().load(dir_.path() + "/orva.ini");
        db::removeDatabaseFiles(databasePath());
        QFile f(databasePath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(good);
    }
}

TEST_F(StartupRoad, EmptyStoreNameEndsWithItsOwnMessage) {
    connect()->exec("DELETE FROM StoreName");
    runRoad();
    expectFailedWith(QStringLiteral("StoreName"));
}

TEST_F(StartupRoad, MissingPicturesLeaveTheViewAreaBlank) {
    ASSERT_TRUE(QFile::remove(stationDir() + "/orva.bmp"));
    ASSERT_TRUE(QFile::remove(stationDir() + "/hlan.bmp"));
    runRoad();
    ASSERT_TRUE(forms::Form1Loaded());
    EXPECT_TRUE(forms::Form1().Picture1->picture().isNull());
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(StartupRoad, EmptySettingsRowLeavesTheBlinkTimerOff) {
    connect()->exec("DELETE FROM CanShuA");
    runRoad();
    ASSERT_TRUE(forms::Form1Loaded());
    EXPECT_FALSE(forms::Form1().Timer1.isActive());
    EXPECT_EQ(core::shared().DepotTitle, QString::fromUtf8("示范粮库"));
    EXPECT_EQ(core::shared().UnitPoints, 0);
}

// "退出" leaves the database one file: once the program has let its session
// go, no log lies beside it, and the rows written just before are in the file.
TEST_F(StartupRoad, ExitLeavesTheRowsInTheFileAndNoLogBesideIt) {
    runRoad();
    ASSERT_TRUE(forms::Form1Loaded());
    auto& conn = *core::shared().data.MainDataEnv->conn;
    const int before = conn.scalar("SELECT count(*) FROM TestData").toInt();
    conn.exec("INSERT INTO TestData SELECT * FROM TestData");
    forms::Form1().sys6_Click();
    ASSERT_TRUE(ended.has_value());
    EXPECT_EQ(*ended, 0);
    mainwin::flushDeletes();
    core::resetShared();  // what the program does once its event loop has ended
    for (const QString& c : db::companionFiles(databasePath()))
        EXPECT_FALSE(QFile::exists(c)) << c.toStdString();
    EXPECT_EQ(connect()->scalar("SELECT count(*) FROM TestData").toInt(), 2 * before);
}

TEST_F(StartupRoad, ClosingTheMainWindowEndsTheProgram) {
    runRoad();
    ASSERT_TRUE(forms::Form1Loaded());
    std::vector<core::windows::WindowId> unloaded;
    core::windows::openers().registerWindow(
        core::windows::WindowId::Formjc,
        {{}, {}, [&] { unloaded.push_back(core::windows::WindowId::Formjc); }});
    forms::Form1().close();
    ASSERT_TRUE(ended.has_value());
    EXPECT_EQ(*ended, 0);
    EXPECT_EQ(unloaded.size(), 1u);
    EXPECT_TRUE(core::shared().ViewPictures.empty());
    EXPECT_FALSE(forms::Form1Loaded());
}

}  // namespace
