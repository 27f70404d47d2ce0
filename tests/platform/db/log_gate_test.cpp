// The gate of a first open where the start cannot reach it: a connection of
// this process that had the file open before it was replaced, a file put
// under the name SQLite is handed while the caller's name still leads to the
// file judged, and a log put under the judged one's name after SQLite opened
// it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sqlcipher/sqlite3.h>
#include <unistd.h>

#include <QFile>
#include <cstddef>
#include <optional>
#include <vector>

#include "platform/db/log_gate.h"
#include "tests/platform/db/db_fixture.h"
#include "tests/support/station.h"

namespace {

QByteArray bytesOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Puts `from` under the name `to`, in place of what bore it.
bool renamedOver(const QString& from, const QString& to) {
    return ::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

// The file under `path` with its own crash journal (or log), judged as the
// start's check leaves it for a log that fits: the hold let go (a rollback
// takes the file alone), the file stamped and the log pinned.
class JudgedCrash : public DbFixture {
protected:
    void SetUp() override {
        DbFixture::SetUp();
        conn->exec(QStringLiteral("INSERT INTO Version VALUES (1.9)"));
    }
    // Leaves the killed run's journal (or log) beside `file`.
    void crash(const QString& file,
               testsupport::KilledIn how = testsupport::KilledIn::Transaction) {
        testsupport::writeThenDie(file, {QStringLiteral("DELETE FROM Version")}, how);
    }
    // The terms of the gate for `path`'s journal, or its log; the caller
    // opens `path`, or `given` when that is another of its names.
    db::LogGate::Terms judged(bool wal = false, const QString& given = {}) {
        db::LogGate::Terms t;
        t.database = db::sqliteFileName(path);
        t.given = given;
        t.hold = db::SharedHold::take(path, 0);
        EXPECT_TRUE(t.hold);
        if (!t.hold) return t;
        t.file = db::stampOf(t.hold->fd());
        t.hold->unlock();
        const QString log = wal ? path + QStringLiteral("-wal") : journal();
        const int fd = ::open(QFile::encodeName(log).constData(), O_RDONLY | O_CLOEXEC);
        EXPECT_GE(fd, 0);
        (wal ? t.wal : t.journal) = db::JudgedLog{fd, *db::stampOf(fd), db::digestOf(fd)};
        return t;
    }
    QString journal() const { return path + QStringLiteral("-journal"); }
};

// A connection of this process opened the file before another was put under
// its name: when it meets the new file's journal it would roll it back into
// the file it still has (gone from the folder) and take it away, leaving the
// file judged half written. Only a connection that holds the file judged
// alone may roll it back.
TEST_F(JudgedCrash, AJournalIsRolledBackOnlyIntoTheFileJudged) {
    ASSERT_EQ(conn->scalar(QStringLiteral("SELECT count(*) FROM Version")).toInt(), 1);
    const QString other = dir.filePath(QStringLiteral("other.mdb"));
    ASSERT_TRUE(QFile::copy(path, other));
    crash(other);
    ASSERT_TRUE(renamedOver(other, path));
    ASSERT_TRUE(renamedOver(other + QStringLiteral("-journal"), journal()));
    const QByteArray file = bytesOf(path), log = bytesOf(journal());
    {
        const db::LogGate gate(judged());
        EXPECT_THROW(conn->scalar(QStringLiteral("SELECT count(*) FROM Version")), db::DbError);
        EXPECT_TRUE(gate.verdictOutdated());
        EXPECT_TRUE(bytesOf(journal()) == log);
        EXPECT_TRUE(bytesOf(path) == file);
        // The file judged, opened afresh, takes its journal in.
        conn.reset();
        auto c = reopen();
        EXPECT_EQ(c->scalar(QStringLiteral("SELECT count(*) FROM Version")).toInt(), 1);
        EXPECT_EQ(c->scalar(QStringLiteral("PRAGMA integrity_check")).toString(), "ok");
    }
    EXPECT_FALSE(QFile::exists(journal()));
}

// The connection opens the file judged, nothing put in its place: the name
// the caller opens by (here another name of the file judged) and the name
// SQLite is handed (the one it gave the file when it was judged) both lead to
// it. A file put under SQLite's name is not opened, though the log judged
// lies beside it: read through, the log would be folded into that file.
TEST_F(JudgedCrash, OnlyTheFileJudgedIsOpened) {
    conn.reset();
    const QString older = dir.filePath(QStringLiteral("older.mdb"));
    const QString alias = dir.filePath(QStringLiteral("alias.mdb"));
    ASSERT_TRUE(QFile::copy(path, older));
    crash(path, testsupport::KilledIn::LogMode);
    ASSERT_EQ(::link(QFile::encodeName(path).constData(), QFile::encodeName(alias).constData()), 0);
    const db::LogGate gate(judged(true, alias));
    ASSERT_TRUE(renamedOver(older, path));
    const QByteArray file = bytesOf(path), log = bytesOf(path + QStringLiteral("-wal"));
    EXPECT_THROW(db::Connection::open(alias, kTestKey), db::DbError);
    EXPECT_TRUE(gate.verdictOutdated());
    EXPECT_TRUE(bytesOf(path) == file);
    EXPECT_TRUE(bytesOf(path + QStringLiteral("-wal")) == log);
}

// SQLite deletes a journal it rolled back by name: a file put under that name
// meanwhile (another station's journal) is not the one judged and stays.
TEST_F(JudgedCrash, OnlyTheJournalJudgedIsTakenAwayByItsName) {
    crash(path);
    conn.reset();
    const db::LogGate gate(judged());
    const QString another = dir.filePath(QStringLiteral("another-journal"));
    {
        QFile f(another);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(1024, '\x5a'));
    }
    ASSERT_TRUE(renamedOver(another, journal()));
    sqlite3_vfs* const vfs = sqlite3_vfs_find(db::gateVfsName());
    ASSERT_TRUE(vfs);
    EXPECT_NE(vfs->xDelete(vfs, QFile::encodeName(journal()).constData(), 0), SQLITE_OK);
    EXPECT_TRUE(gate.verdictOutdated());
    EXPECT_EQ(bytesOf(journal()), QByteArray(1024, '\x5a'));
}

// A journal judged is played once: after SQLite has opened it to roll it
// back, another open of it while the gate stands (a second connection's, or
// the same bytes put back under its name) finds no verdict left for it.
TEST_F(JudgedCrash, AJournalJudgedIsOpenedToBeRolledBackOnce) {
    crash(path);
    conn.reset();
    const db::LogGate gate(judged());
    // This process holds the file alone, as SQLite does to roll a journal back.
    const int alone = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(alone, 0);
    struct flock exclusive {};
    exclusive.l_type = F_WRLCK;
    exclusive.l_whence = SEEK_SET;
    exclusive.l_start = 0x40000002;  // the readers' range, past PENDING and RESERVED
    exclusive.l_len = 510;
    ASSERT_EQ(::fcntl(alone, F_SETLK, &exclusive), 0);
    sqlite3_vfs* const vfs = sqlite3_vfs_find(db::gateVfsName());
    ASSERT_TRUE(vfs);
    const QByteArray name = QFile::encodeName(db::sqliteFileName(path) + "-journal") + '\0';
    std::vector<std::max_align_t> file(vfs->szOsFile / sizeof(std::max_align_t) + 1);
    auto* const f = reinterpret_cast<sqlite3_file*>(file.data());
    const auto openToRollBack = [&] {
        int out = 0;
        const int rc = vfs->xOpen(vfs, name.constData(), f,
                                  SQLITE_OPEN_READWRITE | SQLITE_OPEN_MAIN_JOURNAL, &out);
        if (rc == SQLITE_OK) f->pMethods->xClose(f);
        return rc;
    };
    EXPECT_EQ(openToRollBack(), SQLITE_OK);
    EXPECT_FALSE(gate.verdictOutdated());
    EXPECT_NE(openToRollBack(), SQLITE_OK) << "played a second time";
    EXPECT_TRUE(gate.verdictOutdated());
    ::close(alone);
}

}  // namespace
