// Several programs and several connections of each on one station database,
// as a working day has them (the station's windows, a round, orva-report, a
// keeper's query): they write, delete and read the same file at once, each
// commit in the journal mode the station uses, and the file stays whole with
// every committed row. Each writer keeps to its own storehouse, so what it
// must read back after each of its commits is known exactly.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>
#include <QRandomGenerator>
#include <map>

#include "platform/db/database_files.h"
#include "platform/db/recordset.h"
#include "tests/platform/db/db_fixture.h"

namespace {

constexpr int kWriters = 4;
constexpr int kRounds = 80;
constexpr int kRowsPerRound = 3;
// Long enough for a writer to outlast every other program's commit on a
// loaded machine: a lock met here is a wait, never a failure of the soak.
constexpr int kBusyMs = 60000;

// Rows of a writer's storehouse once its round `r` is committed: three a
// round, and from the fourth round on one of round r-3 deleted again.
int rowsAfterRound(int r) {
    return kRowsPerRound * (r + 1) - std::max(0, r - 2);
}

QDateTime dateOf(int round, int row) {
    return QDateTime(QDate(2026, 1, 1), QTime(0, 0)).addSecs(60 * (round * kRowsPerRound + row));
}

// One writer's work in a process of its own: a writing connection, a reading
// connection, and a recordset over its own rows. Exit status 0 when every
// read matched; the failing step otherwise.
int writerProcess(const QString& path, int house) {
    try {
        auto writer = db::Connection::open(path, kTestKey, false, kBusyMs);
        auto reader = db::Connection::open(path, kTestKey, false, kBusyMs);
        QRandomGenerator random(static_cast<quint32>(house));
        for (int r = 0; r < kRounds; ++r) {
            {
                db::Transaction t(*writer);
                for (int k = 0; k < kRowsPerRound; ++k) {
                    // Blobs of varying size move rows across pages and free
                    // pages again, as the day's readings of a storehouse do.
                    const QByteArray blob(200 + int(random.bounded(3000)), char('a' + k));
                    writer->exec(QStringLiteral("INSERT INTO TestData (HouseNo, TestDate, "
                                                "InTemperature, TemperatureSet) VALUES (?,?,?,?)"),
                                 {house, dateOf(r, k), float(r), blob});
                }
                if (r >= 3)
                    writer->exec(
                        QStringLiteral("DELETE FROM TestData WHERE HouseNo = ? AND TestDate = ?"),
                        {house, dateOf(r - 3, 1)});
                t.commit();
            }
            const int count =
                reader
                    ->scalar(QStringLiteral("SELECT count(*) FROM TestData WHERE HouseNo = ?"),
                             {house})
                    .toInt();
            if (count != rowsAfterRound(r)) return 10;
            if (r % 10 == 9) {
                // A whole-table read on the reading connection, and an edit
                // through a recordset on the writing one.
                reader->scalar(QStringLiteral("SELECT sum(length(TemperatureSet)) FROM TestData"));
                db::Recordset rs;
                rs.openQuery(QStringLiteral("SELECT rowid FROM TestData WHERE HouseNo = ? ORDER "
                                            "BY TestDate DESC LIMIT 1"),
                             {house}, writer);
                if (rs.eof()) return 11;
                writer->exec(
                    QStringLiteral("UPDATE TestData SET OutTemperature = ? WHERE rowid = ?"),
                    {float(r), rs.field(0)});
            }
        }
        return 0;
    } catch (const db::DbError& e) {
        std::fprintf(stderr, "writer %d: %s\n", house, qPrintable(e.message()));
        return 20;
    }
}

TEST_F(DbFixture, SeveralProgramsWritingOneFileLeaveItWhole) {
    conn.reset();
    std::vector<pid_t> writers;
    for (int w = 1; w <= kWriters; ++w) {
        const pid_t pid = ::fork();
        if (pid == 0) _exit(writerProcess(path, w));
        writers.push_back(pid);
    }
    // This process reads beside them with connections of its own, opened
    // and closed again, as orva-report does.
    std::map<pid_t, int> ended;
    int reads = 0;
    while (ended.size() < writers.size()) {
        auto c = reopen(kBusyMs);
        c->scalar(QStringLiteral("SELECT count(*), max(length(TemperatureSet)) FROM TestData"));
        ++reads;
        for (pid_t pid : writers) {
            int status = 0;
            if (!ended.count(pid) && ::waitpid(pid, &status, WNOHANG) == pid) ended[pid] = status;
        }
    }
    for (const auto& [pid, status] : ended)
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << "writer " << pid << " ended with " << status;
    EXPECT_GT(reads, 0);

    auto c = reopen();
    EXPECT_EQ(db::journalMode(*c), "delete");
    EXPECT_EQ(c->scalar(QStringLiteral("PRAGMA integrity_check")).toString(), "ok");
    for (int w = 1; w <= kWriters; ++w)
        EXPECT_EQ(c->scalar(QStringLiteral("SELECT count(*) FROM TestData WHERE HouseNo = ?"), {w})
                      .toInt(),
                  rowsAfterRound(kRounds - 1))
            << "storehouse " << w;
    c.reset();
    for (const QString& f : db::companionFiles(path))
        EXPECT_FALSE(QFile::exists(f)) << f.toStdString();
}

}  // namespace
