// SQLite's locks on a station file as another program holds them, read
// without taking anything, and the reader's hold that keeps every other
// connection from committing or rolling a journal back.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>
#include <QStringList>

#include "platform/db/file_holders.h"
#include "platform/db/file_locks.h"
#include "tests/platform/db/db_fixture.h"
#include "tests/support/mount_namespace.h"

namespace {

// Another program that opens the file, runs `statements` and keeps what they
// took (a transaction left open) until it is let go or killed.
class OtherProgram {
public:
    OtherProgram(const QString& path, const QStringList& statements) {
        int ready[2];
        if (::pipe(ready) != 0 || ::pipe(release_) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(ready[0]);
            ::close(release_[1]);
            const auto tell = [&](char ok) { (void)!::write(ready[1], &ok, 1); };
            try {
                auto c = db::Connection::open(path, kTestKey, false, 0);
                for (const QString& sql : statements) c->exec(sql);
                tell(1);
                char done = 0;
                (void)!::read(release_[0], &done, 1);  // with the connection as it is
            } catch (...) {
                tell(0);
            }
            _exit(0);
        }
        ::close(ready[1]);
        ::close(release_[0]);
        char ok = 0;
        started_ = ::read(ready[0], &ok, 1) == 1 && ok == 1;
        ::close(ready[0]);
    }
    ~OtherProgram() {
        if (pid_ <= 0) return;
        ::close(release_[1]);
        ::waitpid(pid_, nullptr, 0);
    }
    bool started() const { return started_; }

private:
    pid_t pid_ = -1;
    int release_[2] = {-1, -1};
    bool started_ = false;
};

db::HeldLock lockOf(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    const db::HeldLock held = db::heldLock(fd);
    ::close(fd);
    return held;
}

// Whether another program can take the file alone now (it waits for nobody).
bool anotherProgramCanWrite(const QString& path) {
    OtherProgram writer(path, {QStringLiteral("BEGIN EXCLUSIVE"), QStringLiteral("COMMIT")});
    return writer.started();
}

TEST_F(DbFixture, AnotherProgramsLockIsReadAsSQLiteKeepsIt) {
    conn.reset();
    const struct {
        const char* name;
        QStringList statements;
        db::HeldLock held;
    } cases[] = {
        {"open and idle", {QStringLiteral("SELECT count(*) FROM Version")}, db::HeldLock::None},
        {"reading", {"BEGIN", "SELECT count(*) FROM Version"}, db::HeldLock::Shared},
        {"writing",
         {"BEGIN IMMEDIATE", "INSERT INTO Version VALUES (1.9)"},
         db::HeldLock::Reserved},
        {"committing",
         {"BEGIN EXCLUSIVE", "INSERT INTO Version VALUES (1.9)"},
         db::HeldLock::Exclusive},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OtherProgram other(path, c.statements);
        ASSERT_TRUE(other.started());
        EXPECT_EQ(lockOf(path), c.held);
    }
    EXPECT_EQ(lockOf(path), db::HeldLock::None) << "every program has let go";
}

TEST_F(DbFixture, AReadersHoldKeepsOthersFromCommittingUntilItIsLetGo) {
    conn.reset();
    {
        const auto hold = db::SharedHold::take(path, 0);
        ASSERT_TRUE(hold);
        EXPECT_FALSE(anotherProgramCanWrite(path));
        // A program inside its transaction keeps the hold from being taken.
        OtherProgram writer(path, {"BEGIN EXCLUSIVE"});
        EXPECT_FALSE(writer.started()) << "the hold keeps the file from being taken alone";
    }
    EXPECT_TRUE(anotherProgramCanWrite(path));
    {
        OtherProgram committing(path, {"BEGIN EXCLUSIVE"});
        ASSERT_TRUE(committing.started());
        EXPECT_FALSE(db::SharedHold::take(path, 50)) << "a commit under way is waited for";
    }
}

// Letting the hold go must not let go of the locks a connection of this
// process holds on the same file: closing any descriptor of a file drops
// every POSIX lock the process has on it.
TEST_F(DbFixture, LettingTheHoldGoLeavesThisProcesssConnectionItsLock) {
    conn->exec(QStringLiteral("BEGIN IMMEDIATE"));
    conn->exec(QStringLiteral("INSERT INTO Version VALUES (1.9)"));
    ASSERT_FALSE(anotherProgramCanWrite(path));
    { ASSERT_TRUE(db::SharedHold::take(path, 0)); }
    EXPECT_FALSE(anotherProgramCanWrite(path)) << "the connection's lock went with the hold";
    conn->exec(QStringLiteral("COMMIT"));
    EXPECT_TRUE(anotherProgramCanWrite(path));
    // The hold's descriptor was kept for the connection's sake only: it goes
    // with the connection, and this process then has the file open nowhere.
    const auto ownDescriptors = [this] {
        const int probe = ::open(QFile::encodeName(path).constData(), O_RDONLY);
        const qsizetype n = db::descriptorsOfThisProcessOn(probe).size() - 1;
        ::close(probe);
        return n;
    };
    EXPECT_EQ(ownDescriptors(), 2) << "the connection's and the hold's";
    conn.reset();
    EXPECT_EQ(ownDescriptors(), 0);
}

// Asking whether the file is open in write-ahead mode opens its -shm: letting
// that descriptor go must leave this process's write-ahead connection its
// reader's lock there, or another program would take the connection's open
// log for one left by a crash.
TEST_F(DbFixture, AskingAboutWriteAheadModeLeavesThisProcesssConnectionItsLock) {
    conn->exec(QStringLiteral("PRAGMA journal_mode = WAL"));
    conn->exec(QStringLiteral("INSERT INTO Version VALUES (1.9)"));
    const auto anotherProgramSeesIt = [this] {
        return testsupport::exitStatusOfChild([this] { return db::openInWriteAheadMode(path); }) ==
               1;
    };
    ASSERT_TRUE(anotherProgramSeesIt());
    EXPECT_TRUE(db::openInWriteAheadMode(path));
    EXPECT_TRUE(anotherProgramSeesIt()) << "the connection's lock went with the question";
    conn.reset();
    EXPECT_FALSE(anotherProgramSeesIt());
}

}  // namespace
