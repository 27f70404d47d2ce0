// The journal a station file keeps: a file an earlier version left in
// write-ahead mode goes back to the rollback journal at its first open (its
// log folded in), unless another program holds it or it is damaged; and a
// file held by a connection keeps its lock while its bytes are copied.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <functional>

#include "platform/db/database_files.h"
#include "tests/platform/db/db_fixture.h"
#include "tests/support/station.h"

namespace {

QByteArray bytesOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Whether another process may write the file now (it waits for nobody).
bool anotherProcessCanWrite(const QString& path) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        try {
            auto c = db::Connection::open(path, kTestKey, false, 0);
            c->exec(QStringLiteral("INSERT INTO Version VALUES (3.0)"));
            _exit(0);
        } catch (const db::DbError& e) {
            _exit(e.kind() == db::ErrorKind::Locked ? 1 : 2);
        }
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 2) << status;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST_F(DbFixture, AFileLeftInWriteAheadModeGoesBackToTheJournalAtItsFirstOpen) {
    conn->exec(QStringLiteral("PRAGMA journal_mode = WAL"));
    conn->exec(QStringLiteral("PRAGMA wal_autocheckpoint = 0"));
    conn->exec(QStringLiteral("INSERT INTO Version VALUES (1.9)"));
    ASSERT_GT(QFileInfo(path + "-wal").size(), 0);

    // Another program still has it open: it stays as it is.
    auto second = reopen();
    EXPECT_EQ(db::journalMode(*second), "wal");
    second.reset();
    // Once it is let go, the next open takes the log in and switches back.
    conn.reset();
    conn = reopen();
    EXPECT_EQ(db::journalMode(*conn), "delete");
    EXPECT_EQ(conn->scalar(QStringLiteral("SELECT count(*) FROM Version")).toInt(), 1);
    for (const QString& c : db::companionFiles(path))
        EXPECT_FALSE(QFile::exists(c)) << c.toStdString();
    conn.reset();
    EXPECT_EQ(db::journalMode(*reopen()), "delete") << "the mode is kept in the file";
}

// The switch rewrites the header page; a file that does not read back whole
// is written nothing.
TEST_F(DbFixture, ADamagedFileInWriteAheadModeIsLeftAsItIs) {
    conn->exec(QStringLiteral("INSERT INTO Version VALUES (1.9)"));
    conn.reset();
    testsupport::damageTablePage(path, QStringLiteral("TestData"));
    // The last close takes the log in; the mode stays in the file.
    reopen()->exec(QStringLiteral("PRAGMA journal_mode = WAL"));
    const QByteArray damaged = bytesOf(path);
    {
        auto c = reopen();
        EXPECT_EQ(db::journalMode(*c), "wal");
    }
    EXPECT_TRUE(bytesOf(path) == damaged);
}

// Closing any descriptor of a file drops every lock the process holds on it:
// a copy of a file taken while a connection holds it must not close one.
TEST_F(DbFixture, AHeldFileKeepsItsLockWhileItsBytesAreCopied) {
    conn->exec(QStringLiteral("INSERT INTO Version VALUES (1.9)"));
    conn->exec(QStringLiteral("PRAGMA locking_mode = EXCLUSIVE"));
    conn->exec(QStringLiteral("BEGIN EXCLUSIVE"));
    conn->exec(QStringLiteral("COMMIT"));
    ASSERT_FALSE(anotherProcessCanWrite(path)) << "the connection holds the file";

    const QString copy = dir.filePath(QStringLiteral("copy.mdb"));
    {
        QFile held(path);
        QString error;
        ASSERT_TRUE(db::copyHeldFile(held, copy, &error)) << error.toStdString();
        EXPECT_FALSE(anotherProcessCanWrite(path)) << "the copy let the lock go";
        EXPECT_EQ(bytesOf(copy), bytesOf(path));
        conn.reset();
    }
    EXPECT_EQ(db::Connection::open(copy, kTestKey)
                  ->scalar(QStringLiteral("SELECT count(*) FROM Version"))
                  .toInt(),
              1);
    // A copy is never written over a file that is there.
    QFile held(path);
    EXPECT_FALSE(db::copyHeldFile(held, copy));
}

}  // namespace
