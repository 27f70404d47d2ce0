// The start-up road: splash tick → OpenDatabase → CheckDatabaseVersion →
// Form1, and every way it can end early with a message naming the cause.
#include <fcntl.h>
#include <signal.h>
#include <sqlcipher/sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPixmap>
#include <QTemporaryDir>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <optional>
#include <thread>
#include <vector>

#include "core/compaction/compaction.h"
#include "core/data/data_session.h"
#include "core/startup/database_check.h"
#include "core/startup/left_log.h"
#include "core/startup/start_problem.h"
#include "platform/db/database_files.h"
#include "platform/db/log_gate.h"
#include "tests/core/mainwin/mainwin_fixture.h"
#include "tests/support/keepers_words.h"
#include "tests/support/mount_namespace.h"
#include "tests/support/other_program.h"
#include "tests/support/program_for_nobody.h"
#include "tests/support/station.h"
#include "tests/support/stderr_capture.h"
#include "tests/support/test_files.h"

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

// The line on standard error names the file first, then the cause, on one
// line, whether or not the message names the file on a line of its own; no
// blank after a full-width mark, which carries its own.
TEST(StartProblemLine, NamesTheFileFirstThenTheCause) {
    const struct {
        const char* file;
        const char* message;
        const char* line;
    } cases[] = {
        {"/s/GrainInfor.mdb", "数据库文件是空的（0 字节）：\n/s/GrainInfor.mdb\n\n请从备份恢复。",
         "orva: /s/GrainInfor.mdb: 数据库文件是空的（0 字节）。请从备份恢复。"},
        {"/s/GrainInfor.mdb",
         "不是一对，程序没有打开数据库：\n/s/GrainInfor.mdb\n/s/GrainInfor.mdb-journal\n\n请移出。",
         "orva: /s/GrainInfor.mdb: 不是一对，程序没有打开数据库。/s/GrainInfor.mdb-journal "
         "请移出。"},
        {"/s/GrainInfor.mdb", "版本不一致", "orva: /s/GrainInfor.mdb: 版本不一致"},
        {"/s/GrainInfor.mdb", "站点文件夹 /s 中没有数据库文件 GrainInfor.mdb",
         "orva: /s/GrainInfor.mdb: 站点文件夹 /s 中没有数据库文件 GrainInfor.mdb"},
        {"", "设置文件无法解析", "orva: 设置文件无法解析"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(core::startup::startProblemLine(QString::fromUtf8(c.file),
                                                  QString::fromUtf8(c.message)),
                  QString::fromUtf8(c.line));
}

using testsupport::StderrCapture;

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
            ASSERT_NO_FATAL_FAILURE(expectFailedWith(core::startup::kVersionMessage));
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
    ASSERT_NO_FATAL_FAILURE(expectFailedWith(QStringLiteral("GrainInfor.mdb")));
    EXPECT_TRUE(messages().first().contains(QString::fromUtf8("找不到数据库文件")));
}

TEST_F(StartupRoad, WrongKeyIsReportedAsSuch) {
    platform::Settings::instance().setOverride(platform::Settings::kDatabaseKey, "9999");
    runRoad();
    ASSERT_NO_FATAL_FAILURE(expectFailedWith(QString::fromUtf8("密钥")));
}

TEST_F(StartupRoad, NotADatabaseIsReportedLikeAWrongKey) {
    {
        QFile f(databasePath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QByteArray(4096, 'x'));
    }
    runRoad();
    ASSERT_NO_FATAL_FAILURE(expectFailedWith(QString::fromUtf8("无法打开数据库文件")));
}

TEST_F(StartupRoad, MissingTableIsNamed) {
    connect()->exec("DROP TABLE WenSWz");
    runRoad();
    ASSERT_NO_FATAL_FAILURE(expectFailedWith(QString::fromUtf8("缺少数据表")));
    EXPECT_TRUE(messages().first().contains(QStringLiteral("WenSWz"), Qt::CaseInsensitive))
        << messages().first().toStdString();
}

// SQLite's busy handler waits through the sleep of the VFS its connection
// opened with: what it asks for, summed, is how long connections waited for
// a lock, told without a clock.
class BusyWaits {
public:
    BusyWaits() : vfs_(sqlite3_vfs_find(db::gateVfsName())) {
        unixSleep() = vfs_->xSleep;
        microseconds() = 0;
        vfs_->xSleep = &counted;
    }
    ~BusyWaits() { vfs_->xSleep = unixSleep(); }
    BusyWaits(const BusyWaits&) = delete;
    BusyWaits& operator=(const BusyWaits&) = delete;
    static qint64& microseconds() {
        static qint64 total = 0;
        return total;
    }

private:
    using Sleep = int (*)(sqlite3_vfs*, int);
    static Sleep& unixSleep() {
        static Sleep sleep = nullptr;
        return sleep;
    }
    static int counted(sqlite3_vfs* vfs, int us) {
        microseconds() += us;
        return unixSleep()(vfs, us);
    }
    sqlite3_vfs* vfs_;
};

// A program that holds the file alone (as a compaction does) stops the start;
// one that merely writes does not (readers go on beside the log). The start
// waits for it once: the check's wait for its lock is the open's, which
// then waits no more.
TEST_F(StartupRoad, FileLockedByAnotherProgramIsReported) {
    auto other = connect();
    other->exec("PRAGMA journal_mode = DELETE");
    other->exec("PRAGMA locking_mode = EXCLUSIVE");
    other->exec("BEGIN EXCLUSIVE");
    other->exec("UPDATE StoreName SET StoreName = StoreName");
    const BusyWaits waits;
    runRoad();
    EXPECT_EQ(BusyWaits::microseconds(), 0) << "the open waited again after the check";
    other->rollback();
    ASSERT_NO_FATAL_FAILURE(expectFailedWith(QString::fromUtf8("占用")));
}

// A database file the station cannot write, or a station folder that cannot
// take the journal of a write, opens for viewing, and the keeper is told at
// start which file or folder cannot be written, never that the database is
// missing. (Root writes anything: the case needs an ordinary user; the
// program itself is run as one in tests/app.)
TEST_F(StartupRoad, ReadOnlyDatabaseOrFolderIsToldAtStart) {
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
    const struct {
        const char* name;
        QString target;
        QFile::Permissions keep;
    } cases[] = {
        {"database", databasePath(), QFile::ReadOwner | QFile::ReadUser},
        {"folder", stationDir(),
         QFile::ReadOwner | QFile::ExeOwner | QFile::ReadUser | QFile::ExeUser},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QFile::Permissions before = QFile::permissions(c.target);
        ASSERT_TRUE(QFile::setPermissions(c.target, c.keep));
        dialogs().messages.clear();
        ended.reset();
        runRoad();
        QFile::setPermissions(c.target, before);
        EXPECT_TRUE(forms::Form1Loaded());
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

using testsupport::KilledIn;

struct KilledRun {
    const char* name;
    KilledIn how;
};
const KilledRun kKilledRuns[] = {{"rollback journal", KilledIn::Transaction},
                                 {"write-ahead log of an earlier version", KilledIn::LogMode}};

const QStringList kKilledStatements = {
    "DELETE FROM TestData WHERE rowid % 3 = 0",
    "INSERT INTO TestData SELECT * FROM TestData WHERE rowid < 100"};

// A journal or log is applied only to the file it was written for. The
// station wrote more rows after a copy of the file was taken and was killed;
// the keeper then put the older copy back. Applying the journal or log to
// the copy would leave rows out of order and missing from their index: the
// start is refused naming both files, and both stay byte for byte as they
// were.
TEST_F(StartupRoad, ALogBesideAnOlderCopyOfTheFileIsRefusedAndBothStayAsTheyWere) {
    for (const KilledRun& run : kKilledRuns) {
        SCOPED_TRACE(run.name);
        testsupport::leaveForeignLog(databasePath(), kKilledStatements, run.how);
        const QString log = testsupport::leftLogOf(databasePath(), run.how);
        const QByteArray fileBefore = bytesOf(databasePath());
        const QByteArray logBefore = bytesOf(log);

        EXPECT_EQ(core::startup::checkLeftLog(databasePath(), "5807").verdict,
                  core::startup::LeftLog::Foreign);
        dialogs().messages.clear();
        ended.reset();
        StderrCapture err;
        runRoad();
        ASSERT_NO_FATAL_FAILURE(expectFailedWith(QString::fromUtf8("不是一对")));
        EXPECT_TRUE(messages().first().contains(databasePath()));
        EXPECT_TRUE(messages().first().contains(log));
        const QStringList lines = err.stationLines();
        ASSERT_EQ(lines.size(), 1) << lines.join('\n').toStdString();
        EXPECT_TRUE(lines.first().startsWith("orva: " + databasePath() + ": "))
            << lines.first().toStdString();
        EXPECT_TRUE(lines.first().contains(log)) << lines.first().toStdString();
        core::resetShared();
        EXPECT_EQ(bytesOf(databasePath()), fileBefore);
        EXPECT_EQ(bytesOf(log), logBefore);
        ASSERT_TRUE(QFile::remove(log));
    }
}

// A journal whose pages all lie past the end of the older copy put back
// would even read back whole with it (the copy's header ignores them): the
// copy is smaller than the file the journal was written for, which a station
// file never becomes, and that alone tells it apart.
TEST_F(StartupRoad, AJournalOfALargerFileIsNotRolledBackIntoAnOlderCopy) {
    const QString older = databasePath() + ".older";
    ASSERT_TRUE(QFile::copy(databasePath(), older));
    {
        auto c = connect();
        c->exec("CREATE TABLE Later (x)");
        for (int i = 0; i < 200; ++i) c->exec("INSERT INTO Later VALUES (randomblob(500))");
    }
    testsupport::writeThenDie(databasePath(),
                              {"UPDATE Later SET x = randomblob(500) WHERE rowid > 190"},
                              KilledIn::Transaction);
    ASSERT_TRUE(QFile::remove(databasePath()));
    ASSERT_TRUE(QFile::rename(older, databasePath()));
    const QString journal = databasePath() + "-journal";
    const QByteArray fileBefore = bytesOf(databasePath()), journalBefore = bytesOf(journal);
    EXPECT_EQ(core::startup::checkLeftLog(databasePath(), "5807").verdict,
              core::startup::LeftLog::Foreign);
    EXPECT_EQ(bytesOf(databasePath()), fileBefore);
    EXPECT_EQ(bytesOf(journal), journalBefore);
}

// The same crash without the file replaced: the journal or log is the
// file's own. A killed transaction is rolled back, and the file holds every
// row committed before it; the log of an earlier version's station is folded
// in with every row it committed, and the file goes back to the rollback
// journal. Either way nothing lies beside the file afterwards.
TEST_F(StartupRoad, ALogLeftByAKilledRunOpensWithItsRowsAndIsTakenIn) {
    for (const KilledRun& run : kKilledRuns) {
        SCOPED_TRACE(run.name);
        int expected = 0;
        QByteArray committed;
        {
            auto c = connect();
            c->exec("INSERT INTO TestData SELECT * FROM TestData");
            // The rows the killed run leaves: those before it, or those it
            // committed (the rows it keeps and those it copies).
            expected =
                run.how == KilledIn::Transaction
                    ? c->scalar("SELECT count(*) FROM TestData").toInt()
                    : c->scalar("SELECT count(*) FROM TestData WHERE rowid % 3 <> 0").toInt() +
                          c->scalar(
                               "SELECT count(*) FROM TestData WHERE rowid % 3 <> 0 "
                               "AND rowid < 100")
                              .toInt();
        }
        committed = bytesOf(databasePath());
        testsupport::writeThenDie(databasePath(), kKilledStatements, run.how);
        const QString log = testsupport::leftLogOf(databasePath(), run.how);
        if (run.how == KilledIn::Transaction) {
            EXPECT_NE(bytesOf(databasePath()), committed) << "the transaction wrote the file";
        }
        EXPECT_EQ(core::startup::checkLeftLog(databasePath(), "5807").verdict,
                  core::startup::LeftLog::Fits);

        dialogs().messages.clear();
        ended.reset();
        runRoad();
        ASSERT_TRUE(forms::Form1Loaded()) << messages().join(" | ").toStdString();
        EXPECT_TRUE(messages().isEmpty()) << messages().join(" | ").toStdString();
        auto& conn = *core::shared().data.MainDataEnv->conn;
        EXPECT_EQ(conn.scalar("SELECT count(*) FROM TestData").toInt(), expected);
        EXPECT_EQ(conn.scalar("PRAGMA integrity_check").toString(), "ok");
        EXPECT_EQ(db::journalMode(conn), "delete");
        EXPECT_FALSE(QFile::exists(log)) << "the log is taken in";
        forms::unloadForm1();
        mainwin::flushDeletes();
        core::resetShared();
    }
}

// Other programs commit small transactions one after another, each opening
// the file for it: the journal each has beside the file while it commits is
// its own, never a left one, though it may vanish while the check looks at it.
TEST_F(StartupRoad, TheJournalsOfOtherProgramsCommittingAreNeverTakenForLeftOnes) {
    connect()->exec("CREATE TABLE Busy (x)");
    std::vector<pid_t> writers;
    for (int w = 0; w < 3; ++w) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            try {
                for (int i = 0; i < 100; ++i) {
                    auto c = db::Connection::open(databasePath(), "5807", false, 20000);
                    // Unsynced, a journal's header is written with its first
                    // page: it looks hot for the whole transaction, while the
                    // writer holds only the RESERVED lock.
                    c->exec("PRAGMA synchronous = OFF");
                    c->exec("INSERT INTO Busy VALUES (randomblob(3000))");
                }
                _exit(0);
            } catch (...) {
                _exit(2);
            }
        }
        writers.push_back(pid);
    }
    const auto writing = [&] {
        for (const pid_t pid : writers)
            if (::waitpid(pid, nullptr, WNOHANG) == 0) return true;
        return false;
    };
    QStringList refusals;
    do {
        const auto check = core::startup::checkLeftLog(databasePath(), "5807");
        const QString refusal = core::startup::leftLogRefusal(check, databasePath());
        if (!refusal.isEmpty()) refusals << refusal;
        ::usleep(1000);  // programs start one after another, not all at once
    } while (writing());
    EXPECT_EQ(refusals, QStringList()) << refusals.join("\n").toStdString();
    EXPECT_EQ(connect()->scalar("SELECT count(*) FROM Busy").toInt(), 300);
}

// A write-ahead log is another program's own while that program has the
// file open in write-ahead mode (a station of an earlier version running):
// the check leaves it to it, and the start reads through it.
TEST_F(StartupRoad, TheLogOfAProgramWithTheFileOpenInWriteAheadModeIsItsOwn) {
    const int before = connect()->scalar("SELECT count(*) FROM TestData").toInt();
    const auto other = testsupport::OtherProgram::connected(
        databasePath(), "5807",
        {"PRAGMA journal_mode = WAL", "PRAGMA wal_autocheckpoint = 0",
         "INSERT INTO TestData SELECT * FROM TestData"});
    ASSERT_TRUE(other.started());
    ASSERT_GT(QFileInfo(databasePath() + "-wal").size(), 0);
    EXPECT_EQ(core::startup::checkLeftLog(databasePath(), "5807").verdict,
              core::startup::LeftLog::InUse);
    runRoad();
    ASSERT_TRUE(forms::Form1Loaded()) << messages().join(" | ").toStdString();
    EXPECT_EQ(
        core::shared().data.MainDataEnv->conn->scalar("SELECT count(*) FROM TestData").toInt(),
        2 * before);
}

// A rollback journal's header: the magic (its first byte given), no records,
// a page count far beyond the file's, the sector and the page size.
QByteArray journalHeader(char firstMagicByte, quint32 sectorSize, quint32 pageSize) {
    QByteArray h("\xd9\xd5\x05\xf9\x20\xa1\x63\xd7", 8);
    h[0] = firstMagicByte;
    for (const quint32 word : {0u, 12345u, 0x00ffffffu, sectorSize, pageSize})
        for (int shift = 24; shift >= 0; shift -= 8) h.append(char((word >> shift) & 0xff));
    return h.leftJustified(1024, '\0');
}

// A journal whose header SQLite would not play back is no valid journal to
// it: the open plays nothing back, takes the journal away and keeps the file
// as it is. The check agrees whatever the header's words multiply to: it is
// never "another file's" journal because its page count names a larger file.
TEST_F(StartupRoad, AJournalSQLiteWouldNotPlayBackLeavesTheFileAsItIs) {
    const struct {
        const char* name;
        QByteArray journal;
    } cases[] = {
        {"a spoiled magic", journalHeader('\x01', 512, 1024)},
        {"a page size that is no power of two", journalHeader('\xd9', 512, 1000)},
        {"a page size below 512", journalHeader('\xd9', 512, 256)},
        {"a page size above 65536", journalHeader('\xd9', 512, 131072)},
        {"a sector size below 32", journalHeader('\xd9', 16, 1024)},
        {"a sector size above 65536", journalHeader('\xd9', 131072, 1024)},
    };
    const QString journal = databasePath() + "-journal";
    const QByteArray file = bytesOf(databasePath());
    const int rows = connect()->scalar("SELECT count(*) FROM TestData").toInt();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        {
            QFile f(journal);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(c.journal);
        }
        const auto check = core::startup::checkLeftLog(databasePath(), "5807");
        EXPECT_EQ(check.verdict, core::startup::LeftLog::Fits);
        EXPECT_EQ(core::startup::leftLogRefusal(check, databasePath()).toStdString(), "");
        EXPECT_EQ(connect()->scalar("SELECT count(*) FROM TestData").toInt(), rows);
        EXPECT_FALSE(QFileInfo::exists(journal)) << "the open takes it away";
        EXPECT_TRUE(bytesOf(databasePath()) == file);
        QFile::remove(journal);
    }
}

// Another program writing, as SQLite writes: it holds the file's RESERVED
// lock and makes and deletes its journal again and again (one small
// transaction after another). Killed when it goes.
class JournalChurn {
public:
    explicit JournalChurn(const QString& databasePath) {
        const QByteArray file = QFile::encodeName(databasePath);
        const QByteArray journal = file + "-journal";
        const QByteArray header = journalHeader('\xd9', 512, 1024).left(28);
        pid_ = ::fork();
        if (pid_ != 0) return;
        const int fd = ::open(file.constData(), O_RDWR);
        const auto lock = [fd](short type, off_t start, off_t length) {
            struct flock l {};
            l.l_type = type;
            l.l_whence = SEEK_SET;
            l.l_start = start;
            l.l_len = length;
            return ::fcntl(fd, F_SETLK, &l) == 0;
        };
        constexpr off_t kPendingByte = 0x40000000;
        if (fd < 0 || !lock(F_RDLCK, kPendingByte + 2, 510) || !lock(F_WRLCK, kPendingByte + 1, 1))
            _exit(1);
        for (;;) {
            const int j = ::open(journal.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (j >= 0 && ::write(j, header.constData(), header.size()) < 0) _exit(2);
            ::close(j);
            ::unlink(journal.constData());
        }
    }
    ~JournalChurn() {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }

private:
    pid_t pid_ = -1;
};

// The check looks at a writer's journal that comes and goes: whatever moment
// it looks, the journal is a file or is gone, never "not a file", and a
// journal under a writer's RESERVED lock is its live one, waited for.
TEST_F(StartupRoad, AJournalThatComesAndGoesIsNeverTakenForSomethingElse) {
    int inUse = 0;
    QStringList refusals;
    {
        JournalChurn writer(databasePath());
        for (int i = 0; i < 3000; ++i) {
            const auto check = core::startup::checkLeftLog(databasePath(), "5807");
            if (check.verdict == core::startup::LeftLog::InUse) ++inUse;
            const QString refusal = core::startup::leftLogRefusal(check, databasePath());
            if (!refusal.isEmpty() && refusals.size() < 3) refusals << refusal;
        }
    }
    QFile::remove(databasePath() + "-journal");
    EXPECT_EQ(refusals, QStringList()) << refusals.join("\n").toStdString();
    EXPECT_GT(inUse, 0) << "the writer's journal was seen";
}

// No room for the check's scratch copy, neither in the temporary folder nor
// beside the database (each a small file system of its own): the start is
// refused naming the file that could not be copied, both places and the
// cause, and the pair stays as it was.
TEST_F(StartupRoad, NoRoomForTheScratchCopyAnywhereNamesTheFileThePlacesAndTheCause) {
    testsupport::writeThenDie(databasePath(), kKilledStatements, KilledIn::Transaction);
    const QByteArray file = bytesOf(databasePath());
    const QByteArray journal = bytesOf(databasePath() + "-journal");
    ASSERT_GT(journal.size(), 0);
    QTemporaryDir temp, station;
    const QByteArray tempPoint = QFile::encodeName(temp.path());
    const QByteArray stationPoint = QFile::encodeName(station.path());
    // Room for the pair beside a few pages, not for a copy of the file.
    const QByteArray stationSize =
        "size=" + QByteArray::number(file.size() + journal.size() + 3 * 4096);
    const int status = testsupport::exitStatusOfChild([&] {
        if (!testsupport::ownMountNamespace() || !testsupport::mountTmpfs(tempPoint, "size=8k") ||
            !testsupport::mountTmpfs(stationPoint, stationSize))
            return testsupport::kCannotSetUp;
        qputenv("TMPDIR", tempPoint);
        const QString db = station.filePath("GrainInfor.mdb");
        for (const auto& [path, bytes] :
             {std::pair{db, file}, std::pair{db + "-journal", journal}}) {
            QFile f(path);
            if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) _exit(10);
        }
        const auto check = core::startup::checkLeftLog(db, "5807");
        const QString refusal = core::startup::leftLogRefusal(check, db);
        std::fprintf(stderr, "%s\n", refusal.toUtf8().constData());
        if (check.verdict != core::startup::LeftLog::Unchecked) _exit(11);
        // The source, each place and the cause; no empty source ("复制  到").
        for (const QString& part :
             {QStringLiteral("不能复制 ") + db + QStringLiteral(" 到 ") + temp.path() + "/",
              QStringLiteral("不能复制 ") + db + QStringLiteral(" 到 ") + station.path() + "/",
              QStringLiteral("磁盘空间不足")})
            if (!refusal.contains(part)) _exit(12);
        if (bytesOf(db) != file || bytesOf(db + "-journal") != journal) _exit(13);
        if (!QDir(temp.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot) ||
            QDir(station.path())
                    .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot) !=
                QStringList({"GrainInfor.mdb", "GrainInfor.mdb-journal"}))
            _exit(14);
        return 0;
    });
    if (status == testsupport::kCannotSetUp)
        GTEST_SKIP() << "no mount namespace for small file systems";
    EXPECT_EQ(status, 0) << "11: not unchecked, 12: a place or the cause not named, "
                            "13: the pair changed, 14: a scratch copy left";
}

// A start killed while it checked a log left its scratch copy behind (as
// large as the database): the next check removes it, and leaves the copy of
// a check that is still running, a folder named without a process, and a
// link of such a name (in the temporary folder or beside the database)
// with the keeper's folder it leads to.
TEST_F(StartupRoad, AScratchCopyLeftByAKilledCheckIsRemovedAtTheNext) {
    QTemporaryDir temp, keepers;
    const QByteArray savedTemp = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(temp.path()));
    const QString dead = temp.filePath("orva-log-check-999999999-abcdef");
    const QString older = temp.filePath("orva-log-check-Ab12Cd");
    const QString running =
        temp.filePath(QStringLiteral("orva-log-check-%1-xyzxyz").arg(::getpid()));
    const QString beside = stationDir() + "/.orva-log-check-999999999-abcdef";
    for (const QString& d : {dead, older, running, beside, keepers.path()}) {
        ASSERT_TRUE(QDir().mkpath(d));
        QFile f(d + "/GrainInfor.mdb");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(4096, 'x'));
    }
    const QStringList links = {temp.filePath("orva-log-check-999999998-abcdef"),
                               stationDir() + "/.orva-log-check-999999998-abcdef"};
    for (const QString& l : links) ASSERT_TRUE(QFile::link(keepers.path(), l));
    const QStringList keeper = testsupport::treeOf(keepers.path());
    core::startup::checkLeftLog(databasePath(), "5807");
    qputenv("TMPDIR", savedTemp);
    if (savedTemp.isNull()) qunsetenv("TMPDIR");
    EXPECT_FALSE(QFileInfo::exists(dead));
    EXPECT_FALSE(QFileInfo::exists(beside));
    EXPECT_TRUE(QFileInfo::exists(older));
    EXPECT_TRUE(QFileInfo::exists(running));
    for (const QString& l : links) EXPECT_TRUE(QFileInfo(l).isSymLink()) << l.toStdString();
    EXPECT_EQ(testsupport::treeOf(keepers.path()), keeper);
    QFile::remove(links.last());
}

// A compaction killed midway left its copy (as large as the database) beside
// it, and the old file's copy in the backup folder: neither is the database,
// and the next start takes them away. A copy a running compaction still has
// open stays; one that cannot be removed is one line on standard error, and
// the station starts all the same.
TEST_F(StartupRoad, TheCopiesOfAKilledCompactionAreRemovedAtTheNextStart) {
    const QString copy = stationDir() + "/GrainInforN.mdb";
    const QString backupFolder = dir_.path() + "/HLAN";
    const QString part = core::backupPartOf(backupFolder);
    ASSERT_TRUE(QDir().mkpath(backupFolder));
    platform::Settings::instance().setOverride(platform::Settings::kBackupFolder, backupFolder);
    enum class Part { Left, StillWritten, AFolder };
    const struct {
        const char* name;
        Part part;
    } cases[] = {
        {"left by a killed compaction", Part::Left},
        {"still written by a running compaction", Part::StillWritten},
        {"not removable", Part::AFolder},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(QFile::copy(databasePath(), copy));
        {
            QFile journal(copy + "-journal");
            ASSERT_TRUE(journal.open(QIODevice::WriteOnly));
            journal.write(QByteArray(512, 'j'));
        }
        std::optional<testsupport::OtherProgram> compaction;
        if (c.part == Part::AFolder) {
            ASSERT_TRUE(QDir().mkpath(part + "/inside"));
        } else {
            ASSERT_TRUE(QFile::copy(databasePath(), part));
            if (c.part == Part::StillWritten) {
                compaction.emplace(testsupport::OtherProgram::holding(part));
                ASSERT_TRUE(compaction->started());
            }
        }
        dialogs().messages.clear();
        ended.reset();
        StderrCapture err;
        runRoad();
        const QStringList lines = err.stationLines();
        ASSERT_TRUE(forms::Form1Loaded()) << messages().join(" | ").toStdString();
        EXPECT_TRUE(messages().isEmpty()) << messages().join(" | ").toStdString();
        EXPECT_FALSE(QFileInfo::exists(copy));
        EXPECT_FALSE(QFileInfo::exists(copy + "-journal"));
        EXPECT_EQ(QFileInfo::exists(part), c.part != Part::Left);
        if (c.part == Part::AFolder) {
            ASSERT_EQ(lines.size(), 1) << lines.join('\n').toStdString();
            EXPECT_TRUE(lines.first().startsWith("orva: " + part + ": "))
                << lines.first().toStdString();
        } else {
            EXPECT_EQ(lines, QStringList());
        }
        compaction.reset();
        QDir(part).removeRecursively();
        QFile::remove(part);
        forms::unloadForm1();
        mainwin::flushDeletes();
        core::resetShared();
    }
}

// A database file of no bytes (cut short by a copy) is refused in the
// keeper's words and left as it is: still empty, nothing made beside it.
TEST_F(StartupRoad, AnEmptyDatabaseFileIsRefusedUntouched) {
    {
        QFile f(databasePath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    }
    runRoad();
    ASSERT_NO_FATAL_FAILURE(expectFailedWith(QString::fromUtf8("数据库文件是空的（0 字节）")));
    EXPECT_TRUE(messages().first().contains(databasePath()));
    EXPECT_FALSE(messages().first().contains(QStringLiteral("missing")));
    core::resetShared();
    EXPECT_EQ(QFileInfo(databasePath()).size(), 0);
    for (const QString& c : db::companionFiles(databasePath()))
        EXPECT_FALSE(QFile::exists(c)) << c.toStdString();
}

// Overwrites the file's first pages, the one SQLCipher checks the key on
// among them.
void overwriteFirstPages(const QString& path) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    f.write(QByteArray(8192, '\x5a'));
}

// The crash journal of another station that began as a copy of this one,
// beside this station's file, which has grown since: written for a file no
// larger, the journal is told apart only by reading the pair (rolled back, it
// would cut off the pages this station's table has grown into). `itsFile`,
// when asked, gets the bytes of the file the journal was written for.
void leaveAnotherStationsJournal(const QString& path, QByteArray* itsFile = nullptr) {
    const QString other = path + ".other";
    db::Connection::open(path, "5807")->exec("CREATE TABLE Later (x)");
    ASSERT_TRUE(QFile::copy(path, other));
    {
        auto c = db::Connection::open(path, "5807");
        for (int i = 0; i < 100; ++i) c->exec("INSERT INTO Later VALUES (randomblob(500))");
    }
    testsupport::writeThenDie(other, kKilledStatements, KilledIn::Transaction);
    ASSERT_TRUE(QFile::rename(other + "-journal", path + "-journal"));
    if (itsFile) *itsFile = bytesOf(other);
    ASSERT_TRUE(QFile::remove(other));
}

// The write-ahead log of a copy of the station's file that went its own way
// (a station of an earlier version run on it and killed), put at `aside`;
// the station's file has been written since the copy was taken.
void leaveAnotherCopysLog(const QString& path, const QString& aside) {
    const QString copy = path + ".copy";
    ASSERT_TRUE(QFile::copy(path, copy));
    {
        auto c = db::Connection::open(path, "5807");
        c->exec("CREATE TABLE IF NOT EXISTS Later (x)");
        for (int i = 0; i < 100; ++i) c->exec("INSERT INTO Later VALUES (randomblob(500))");
    }
    testsupport::writeThenDie(copy, kKilledStatements, KilledIn::LogMode);
    ASSERT_TRUE(QFile::rename(copy + "-wal", aside));
    db::removeDatabaseFiles(copy);
}

// Another program still writing a log beside the file, as a copy under way
// does: it changes the log's time again and again until it goes. Whenever
// the check looks, the log has changed since its last look.
class StillWriting {
public:
    explicit StillWriting(const QString& log)
        : name_(QFile::encodeName(log)), thread_([this] {
              for (long tick = 1; !stop_; ++tick) {
                  const struct timespec times[2] = {{tick, 0}, {tick, 0}};
                  ::utimensat(AT_FDCWD, name_.constData(), times, 0);
                  std::this_thread::sleep_for(std::chrono::microseconds(200));
              }
          }) {}
    ~StillWriting() {
        stop_ = true;
        thread_.join();
    }
    StillWriting(const StillWriting&) = delete;
    StillWriting& operator=(const StillWriting&) = delete;

private:
    QByteArray name_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// Every refusal of the start is one line on standard error too, naming the
// file and the cause (a box's lines joined as Chinese text joins them), for a
// station started from a terminal or a service;
// and whatever is refused stays byte for byte, the journal beside it too.
TEST_F(StartupRoad, EveryRefusalIsOneLineOnStandardErrorNamingTheFile) {
    using core::startup::LeftLog;
    const auto wrongKey = [] {
        platform::Settings::instance().setOverride(platform::Settings::kDatabaseKey, "1111");
    };
    const QString keyOrDamage = QString::fromUtf8("设置中的数据库密钥不对，或者该文件已损坏");
    // The database on another disk, its name in the station folder a link to
    // a link elsewhere (the first relative), and beside the file at the end
    // of the chain another station's crash journal.
    const QString target = dir_.path() + "/disk/GrainInfor.mdb";
    const QString targetSaid = QString::fromUtf8("实际位于 ") +
                               QFileInfo(dir_.path()).canonicalFilePath() + "/disk/GrainInfor.mdb";
    const auto linkedWithAnotherStationsJournal = [&] {
        for (const char* d : {"/disk", "/hop"}) {
            QDir(dir_.path() + d).removeRecursively();
            QDir().mkpath(dir_.path() + d);
        }
        ASSERT_TRUE(QFile::rename(databasePath(), target));
        leaveAnotherStationsJournal(target);
        ASSERT_TRUE(QFile::link(target, dir_.path() + "/hop/GrainInfor.mdb"));
        ASSERT_EQ(::symlink("../hop/GrainInfor.mdb", QFile::encodeName(databasePath())), 0);
    };
    std::optional<StillWriting> stillWriting;
    std::optional<testsupport::OtherProgram> reader;
    const struct {
        const char* name;
        std::function<void()> spoil;
        QString cause;
        // What the check says afterwards with the station's own key: the
        // refusal spoiled nothing it decides on.
        LeftLog withItsKey = LeftLog::None;
        QString journal = {};  // the log SQLite would apply, when not the journal beside the name
        QString alsoSays = {};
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
        // The journal's name taken by a folder: SQLite cannot read the file
        // beside it, and the keeper is told which name is in the way.
        {"journal folder", [&] { QDir().mkdir(databasePath() + "-journal"); },
         QString::fromUtf8("不是文件的 GrainInfor.mdb-journal"), LeftLog::NotAFile},
        // A journal beside a file the key cannot read: SQLite would play it
        // back at the open's first lock, before any page is decrypted, whose
        // ever it is. Another station's, the station's own, or one SQLite
        // would not play back beside a file damaged where the key is checked:
        // none can be told from the others.
        {"another station's journal and a wrong key",
         [&] {
             leaveAnotherStationsJournal(databasePath());
             wrongKey();
         },
         keyOrDamage, LeftLog::Foreign},
        {"its own journal and a wrong key",
         [&] {
             testsupport::writeThenDie(databasePath(), kKilledStatements, KilledIn::Transaction);
             wrongKey();
         },
         keyOrDamage, LeftLog::Fits},
        {"a damaged file and a journal SQLite would not play back",
         [&] {
             overwriteFirstPages(databasePath());
             QFile j(databasePath() + "-journal");
             j.open(QIODevice::WriteOnly);
             j.write(journalHeader('\x01', 512, 1024));
         },
         keyOrDamage, LeftLog::Unreadable},
        // SQLite plays the journal beside the end of the chain, with any key.
        {"a linked name, another station's journal beside its target",
         linkedWithAnotherStationsJournal, QString::fromUtf8("不是一对"), LeftLog::Foreign,
         target + "-journal", targetSaid},
        {"a linked name, another station's journal beside its target and a wrong key",
         [&] {
             linkedWithAnotherStationsJournal();
             wrongKey();
         },
         keyOrDamage, LeftLog::Foreign, target + "-journal", targetSaid},
        // Nobody holds the file, so SQLite would take the journal for a left
        // one: a copy still under way is not judged until it is done.
        {"a journal still being written",
         [&] {
             leaveAnotherStationsJournal(databasePath());
             stillWriting.emplace(databasePath() + "-journal");
         },
         QString::fromUtf8("日志文件还在被其他程序写入"), LeftLog::Foreign},
        // A reader in rollback mode has the file, not the log: the log is
        // no connection's open one and is judged as any other.
        {"another copy's log beside the file a reader holds",
         [&] {
             const QString aside = dir_.path() + "/another-copys-wal";
             leaveAnotherCopysLog(databasePath(), aside);
             reader.emplace(testsupport::OtherProgram::connected(
                 databasePath(), "5807", {"BEGIN", "SELECT count(*) FROM StoreName"}));
             ASSERT_TRUE(reader->started());
             ASSERT_TRUE(QFile::rename(aside, databasePath() + "-wal"));
         },
         QString::fromUtf8("不是一对"), LeftLog::Foreign, databasePath() + "-wal"},
    };
    const QByteArray good = bytesOf(databasePath());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.spoil();
        const QString journal = c.journal.isEmpty() ? databasePath() + "-journal" : c.journal;
        const QByteArray fileBefore = bytesOf(databasePath()), journalBefore = bytesOf(journal);
        const bool journalThere = QFileInfo::exists(journal);
        dialogs().messages.clear();
        ended.reset();
        StderrCapture err;
        runRoad();
        stillWriting.reset();
        reader.reset();
        ASSERT_NO_FATAL_FAILURE(expectFailedWith(c.cause));
        if (!messages().isEmpty()) {
            EXPECT_TRUE(messages().first().contains(c.alsoSays))
                << messages().first().toStdString();
        }
        EXPECT_TRUE(bytesOf(databasePath()) == fileBefore);
        EXPECT_TRUE(bytesOf(journal) == journalBefore);
        EXPECT_EQ(QFileInfo::exists(journal), journalThere);
        const QStringList lines = err.stationLines();
        ASSERT_EQ(lines.size(), 1) << lines.join('\n').toStdString();
        EXPECT_TRUE(lines.first().startsWith("orva: " + databasePath() + ": "))
            << lines.first().toStdString();
        EXPECT_TRUE(lines.first().contains(c.cause.simplified())) << lines.first().toStdString();
        EXPECT_FALSE(testsupport::blankAfterFullWidthMark(lines.first()))
            << lines.first().toStdString();
        core::resetShared();
        platform::Settings::instance().clearOverrides();
        platform::Settings::instance().load(dir_.path() + "/orva.ini");
        EXPECT_EQ(core::startup::checkLeftLog(databasePath(), "5807").verdict, c.withItsKey);
        QDir().rmdir(databasePath() + "-journal");
        db::removeDatabaseFiles(databasePath());
        QFile f(databasePath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(good);
    }
}

// What changes between the verdict and the open is judged before anything
// is played into the file: a journal or log renamed into place, one renamed
// over the journal judged or the judged one rewritten (in place, its times
// put back), the file replaced by an older copy or rewritten with one, the
// database's name (a link) pointed at another station's file or another
// file put under the name, another program opening the file meanwhile. The
// open itself makes the change, the moment after the verdict; the open is
// stopped, the change judged, and the start refused, both files as the
// change left them. A journal that changes at every open is one still being
// written: the start gives up after a few.
TEST_F(StartupRoad, WhatChangesBetweenTheVerdictAndTheOpenIsJudgedFirst) {
    const QString journal = databasePath() + "-journal";
    const QString foreign = dir_.path() + "/foreign-journal";
    const QString foreignWal = dir_.path() + "/foreign-wal";
    const QString older = dir_.path() + "/older.mdb";
    const QString real = dir_.path() + "/x/real.mdb";
    const QString other = dir_.path() + "/y/other.mdb";
    const QString upperCase = stationDir() + "/GRAININFOR.MDB";
    const auto renamed = [](const QString& from, const QString& to) {
        ASSERT_EQ(::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()),
                  0);
    };
    // The station's file kept on another disk, its name a link to it; beside
    // the link's next target, another station's file and crash journal.
    const auto linked = [&] {
        for (const char* d : {"/x", "/y"}) QDir().mkpath(dir_.path() + d);
        renamed(databasePath(), real);
        renamed(journal, real + "-journal");
        ASSERT_EQ(::symlink("../x/real.mdb", QFile::encodeName(databasePath())), 0);
        ASSERT_TRUE(QFile::copy(older, other));
        ASSERT_TRUE(QFile::copy(foreign, other + "-journal"));
    };
    const auto pointedAtTheOther = [&] {
        const QString next = stationDir() + "/next-link";
        ASSERT_EQ(::symlink("../y/other.mdb", QFile::encodeName(next)), 0);
        renamed(next, databasePath());
    };
    const auto rewrittenInPlace = [&] {
        struct stat before {};
        ASSERT_EQ(::stat(QFile::encodeName(journal).constData(), &before), 0);
        QFile f(journal);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_EQ(f.write(bytesOf(foreign).leftJustified(before.st_size, '\0', true)),
                  before.st_size);
        f.close();
        const struct timespec times[2] = {before.st_atim, before.st_mtim};
        ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(journal).constData(), times, 0), 0);
    };
    const auto olderCopyWrittenIn = [&] {
        QFile f(databasePath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytesOf(older));
    };
    long tick = 0;
    const auto touched = [&] {
        const struct timespec times[2] = {{++tick, 0}, {tick, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(journal).constData(), times, 0), 0);
    };
    const struct {
        const char* name;
        bool itsOwnJournal;  // at the verdict, else none
        std::function<void()> change;
        const char* says;
        const char* log = "-journal";       // the log the change leaves
        bool everyOpen = false;             // the change made again at every open
        std::function<void()> before = {};  // once the logs are laid, before the verdict
    } cases[] = {
        {"another station's journal renamed into place", false, [&] { renamed(foreign, journal); },
         "不是一对"},
        {"another station's journal renamed over the one judged", true,
         [&] { renamed(foreign, journal); }, "已损坏"},
        {"the journal judged rewritten with another station's", true,
         [&] {
             QFile f(journal);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
             f.write(bytesOf(foreign));
         },
         "已损坏"},
        {"the journal judged rewritten in place, as long, its times put back", true,
         rewrittenInPlace, "已损坏"},
        {"the file replaced by an older copy", true, [&] { renamed(older, databasePath()); },
         "不是一对"},
        {"the file rewritten in place with an older copy", true, olderCopyWrittenIn, "不是一对"},
        // The log judged is the file's own: beside the older copy it is not.
        {"the file rewritten in place with an older copy, its own write-ahead log beside it", false,
         olderCopyWrittenIn, "不是一对", "-wal", false,
         [&] { testsupport::writeThenDie(databasePath(), kKilledStatements, KilledIn::LogMode); }},
        {"the name, a link, pointed at another station's file", true, pointedAtTheOther, "不是一对",
         "-journal", false, linked},
        {"another copy's write-ahead log renamed into place", false,
         [&] { renamed(foreignWal, databasePath() + "-wal"); }, "不是一对", "-wal", false,
         [&] { leaveAnotherCopysLog(databasePath(), foreignWal); }},
        // The database found under another spelling at the verdict; the open
        // finds the name as the station spells it.
        {"another station's file and journal put under the database's own spelling", false,
         [&] {
             ASSERT_TRUE(QFile::copy(older, databasePath()));
             ASSERT_TRUE(QFile::copy(foreign, journal));
         },
         "不是一对", "-journal", false, [&] { renamed(databasePath(), upperCase); }},
        // Another program reads the file meanwhile, but would play the
        // journal into it at once; the check's lock, kept until the open has
        // read the file, keeps it from taking the file alone.
        {"another station's journal renamed into place, another program opening the file", false,
         [&] {
             EXPECT_TRUE(testsupport::OtherProgram::connected(databasePath(), "5807").started());
             renamed(foreign, journal);
             EXPECT_FALSE(testsupport::OtherProgram::connected(databasePath(), "5807").started());
         },
         "不是一对"},
        {"its own journal touched at every open", true, touched, "还在被其他程序写入", "-journal",
         true},
    };
    constexpr int kChangedOpens = 10;
    const QByteArray good = bytesOf(databasePath());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        leaveAnotherStationsJournal(databasePath());
        renamed(journal, foreign);
        ASSERT_TRUE(QFile::copy(databasePath(), older));
        connect()->exec("INSERT INTO Later SELECT x FROM Later");
        if (c.itsOwnJournal)
            testsupport::writeThenDie(databasePath(), kKilledStatements, KilledIn::Transaction);
        ASSERT_EQ(QFileInfo::exists(journal), c.itsOwnJournal);
        if (c.before) c.before();

        QByteArray fileChanged, logChanged;
        QString log;
        int opens = 0;
        core::DataSession session;
        QString refusal;
        try {
            refusal = core::startup::openWithLeftLogCheck(stationDir(), "5807", [&] {
                if (opens++ == 0 || (c.everyOpen && opens <= kChangedOpens)) c.change();
                if (opens == 1) {
                    fileChanged = bytesOf(databasePath());
                    log = db::sqliteFileName(databasePath()) + c.log;
                    logChanged = bytesOf(log);
                }
                core::OpenDatabase(session, stationDir(), "5807");
            });
        } catch (const db::DbError& e) {
            ADD_FAILURE() << e.message().toStdString();
        }
        EXPECT_TRUE(refusal.contains(QString::fromUtf8(c.says))) << refusal.toStdString();
        if (c.everyOpen) {
            EXPECT_GT(opens, 1) << "a change after the verdict is judged again";
            EXPECT_LT(opens, kChangedOpens) << "the start gives up on a log still written";
        } else {
            EXPECT_EQ(opens, 1) << "the open stopped is not run again: the change is refused";
        }
        EXPECT_FALSE(session.MainDataEnv);
        EXPECT_TRUE(bytesOf(databasePath()) == fileChanged);
        EXPECT_TRUE(bytesOf(log) == logChanged);
        EXPECT_FALSE(logChanged.isEmpty());
        for (const QString& f : {journal, foreign, foreignWal, older, databasePath(), upperCase})
            QFile::remove(f);
        for (const char* d : {"/x", "/y"}) QDir(dir_.path() + d).removeRecursively();
        db::removeDatabaseFiles(databasePath());
        QFile f(databasePath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(good);
    }
}

// Makes `change` once, when the check opens the scratch copy it reads the
// pair back from (the first database opened by another name than the
// station's): the file and its log are copied, the verdict not yet given.
class WhenTheCheckReadsItsCopy {
public:
    WhenTheCheckReadsItsCopy(const QString& database, std::function<void()> change)
        : vfs_(sqlite3_vfs_find(db::gateVfsName())) {
        hook() = {vfs_->xOpen, QFile::encodeName(db::sqliteFileName(database)), std::move(change)};
        vfs_->xOpen = &opened;
    }
    ~WhenTheCheckReadsItsCopy() {
        vfs_->xOpen = hook().open;
        hook() = {};
    }
    WhenTheCheckReadsItsCopy(const WhenTheCheckReadsItsCopy&) = delete;
    WhenTheCheckReadsItsCopy& operator=(const WhenTheCheckReadsItsCopy&) = delete;
    static bool made() { return hook().made; }

private:
    using Open = int (*)(sqlite3_vfs*, const char*, sqlite3_file*, int, int*);
    struct Hook {
        Open open = nullptr;
        QByteArray database;
        std::function<void()> change;
        bool made = false;
    };
    static Hook& hook() {
        static Hook h;
        return h;
    }
    static int opened(sqlite3_vfs* vfs, const char* name, sqlite3_file* f, int flags, int* out) {
        Hook& h = hook();
        if (!h.made && (flags & SQLITE_OPEN_MAIN_DB) && name && h.database != name) {
            h.made = true;
            h.change();
        }
        return h.open(vfs, name, f, flags, out);
    }
    sqlite3_vfs* vfs_;
};

// The file rewritten in place while the check reads the pair back (the file
// another station's journal was written for, copied back over the station's
// by the keeper): the verdict on the file as it was no longer stands. The
// check judges the file as it is now, which fits the journal, and the start
// opens it, the journal rolled back.
TEST_F(StartupRoad, AFileRewrittenWhileTheCheckReadsItIsJudgedAgain) {
    QByteArray journalsFile;
    leaveAnotherStationsJournal(databasePath(), &journalsFile);
    ASSERT_NE(QFileInfo(databasePath()).size(), journalsFile.size());
    const WhenTheCheckReadsItsCopy copiedBack(databasePath(), [&] {
        QFile f(databasePath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(journalsFile);
    });
    core::DataSession session;
    int opens = 0;
    const QString refusal = core::startup::openWithLeftLogCheck(stationDir(), "5807", [&] {
        ++opens;
        core::OpenDatabase(session, stationDir(), "5807");
    });
    EXPECT_TRUE(WhenTheCheckReadsItsCopy::made());
    EXPECT_EQ(refusal.toStdString(), "");
    EXPECT_EQ(opens, 1);
    ASSERT_TRUE(session.MainDataEnv);
    EXPECT_EQ(session.MainDataEnv->conn->scalar("PRAGMA integrity_check").toString(), "ok");
    EXPECT_FALSE(QFileInfo::exists(databasePath() + "-journal")) << "rolled back";
}

TEST_F(StartupRoad, EmptyStoreNameEndsWithItsOwnMessage) {
    connect()->exec("DELETE FROM StoreName");
    runRoad();
    ASSERT_NO_FATAL_FAILURE(expectFailedWith(QStringLiteral("StoreName")));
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
