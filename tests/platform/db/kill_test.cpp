// A program killed in the middle of writing (kill -9) leaves a sound
// database that holds every row it had committed: a measuring round storing
// its rows, a month merged back by a restore, storehouses being deleted. The
// writer runs in a child process and reports on a pipe each step it has
// committed; the test kills it at varying moments, then opens the file as the
// next start of the program would.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <functional>
#include <map>

#include "backup/month/work_table.h"
#include "config/storehouse/storehouse_tables.h"
#include "core/data/data_session.h"
#include "core/data/delivered_rows.h"
#include "measure/decode/unit_payload.h"
#include "measure/decode/unit_wiring.h"
#include "measure/decode/wiring_loader.h"
#include "measure/record/record_writer.h"
#include "platform/dialogs.h"
#include "tests/support/station.h"

namespace {

using Report = std::function<void(int)>;

// The writer's steps as the test saw them: the last one reported (0 when none).
struct Killed {
    // Steps are reported in rising order, so the last value read is also the highest step
    // reported.
    int last = 0;
    // True whenever the child ended any way but by SIGKILL.
    bool ranOut = false;  // the writer ended before the kill
};

// Runs `work` in a child process; waits until it has reported `step`, lets it
// run `delayUs` longer and kills it.
Killed runAndKill(const std::function<void(const Report&)>& work, int step, int delayUs) {
    int fds[2];
    if (::pipe(fds) != 0) ADD_FAILURE() << "pipe";
    // The child writes each step as a raw int and exits 0 when work ends, 2 when it throws and 3
    // when a report cannot be written, so the parent can tell a kill from a failure of the
    // writer's own.
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        const int out = fds[1];
        try {
            work([out](int n) {
                if (::write(out, &n, sizeof n) != sizeof n) _exit(3);
            });
        } catch (...) {
            _exit(2);
        }
        _exit(0);
    }
    ::close(fds[1]);
    Killed k;
    int n = 0;
    while (k.last < step && ::read(fds[0], &n, sizeof n) == sizeof n) k.last = n;
    // When the child ended before reaching step, no kill is sent and ranOut comes out true.
    if (k.last >= step) {
        ::usleep(static_cast<useconds_t>(delayUs));
        ::kill(pid, SIGKILL);
    }
    // Reports written before the kill stay buffered in the pipe and are drained after waitpid, so
    // last can pass step, e.g. reach 6 when the kill lands just after the sixth report.
    int status = 0;
    ::waitpid(pid, &status, 0);
    // Steps reported before the kill landed.
    while (::read(fds[0], &n, sizeof n) == sizeof n) k.last = n;
    ::close(fds[0]);
    k.ranOut = !(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    // A writer that ended by itself must have exited 0; code 2 or 3, or death by another signal,
    // means it failed.
    EXPECT_FALSE(k.ranOut && !(WIFEXITED(status) && WEXITSTATUS(status) == 0))
        << "the writer failed by itself";
    return k;
}

// The delays after the reported step: at once, inside the next step's
// transaction, and late enough for it to have committed.
const int kDelaysUs[] = {0, 300, 1000, 3000, 10000, 40000};

// Opened afresh, as the next start would, so any journal the killed writer left is taken up before
// integrity_check reads the file.
QString integrityOf(const QString& path) {
    auto c = db::Connection::open(path, testsupport::kKey);
    return c->scalar(QStringLiteral("PRAGMA integrity_check")).toString();
}

TEST(KilledWriter, ARoundStoringItsRowsKeepsEachStorehousesRowOfTheDay) {
    // Store i is dated i seconds past 08:00 of this day, so a row's time tells which store wrote
    // it.
    const QDateTime day(QDate(2024, 8, 14), QTime(8, 0));
    for (const int delay : kDelaysUs) {
        SCOPED_TRACE(delay);
        testsupport::Station st;
        st.addHouse(testsupport::houseRow(1, QStringLiteral("东仓"), 1, 2, 3, 4, 1, 2));
        st.addHouse(testsupport::houseRow(2, QStringLiteral("西仓"), 1, 1, 3, 6, 0, 3));
        // A row of the day before, which no replace of 14 August may touch; its count must still
        // be 1 at the end.
        st.addTestData(1, QStringLiteral("2024-08-13 08:00:00"));  // the day before stays
        st.release();

        // Each step stores the unit again later the same day: the day's row of
        // each storehouse is replaced (deleted and written in one transaction).
        const Killed k = runAndKill(
            [&](const Report& report) {
                platform::ScopedScriptedDialogs dialogs;
                core::SharedState s;
                st.open(s);
                const measure::DepotWiring w = measure::loadDepotWiring(s, 1);
                // 400 stores run far past step 5, where the kill is aimed, so the writer is still
                // storing when killed; ranOut is asserted false.
                for (int i = 1; i <= 400; ++i) {
                    measure::UnitReadings r;
                    // Readings follow the wiring's shape: one value pair per environment channel,
                    // and for each house a point count summed from fxqDs over its splitter
                    // entries.
                    for (int q = 0; q < measure::CountEnvChannels(w, 1); ++q)
                        r.env.push_back({20.0f + q, 50.0f});
                    for (int h : measure::housesOnUnit(w, 1)) {
                        int n = 0;
                        for (const auto& e : measure::BuildSplitterTable(w, 1))
                            if (e.houseNo == h) n += e.fxqDs;
                        r.points[h].assign(static_cast<size_t>(n), 15.0f + i % 7);
                    }
                    // Encoding to words and bytes and decoding again hands storeUnitRecords
                    // decoded data rather than readings built by hand.
                    const auto bytes = measure::wordsToBytes(measure::unitPayloadWords(w, 1, r));
                    measure::DecodeOutcome o = measure::DecodeUnitData(bytes, 1, w);
                    const auto out = measure::storeUnitRecords(s, o.data, w, {}, day.addSecs(i));
                    // Both storehouses must be stored each time; a throw ends the child with code
                    // 2, which the parent counts as a failure.
                    if (out.stored.size() != 2u) throw std::runtime_error("not stored");
                    // Reported only after storeUnitRecords has returned, so each reported store is
                    // one that finished.
                    report(i);
                }
            },
            5, delay);
        ASSERT_FALSE(k.ranOut);

        EXPECT_EQ(integrityOf(st.databasePath()), "ok");
        auto c = st.connect();
        for (int house : {1, 2}) {
            const auto rows = c->query(
                QStringLiteral("SELECT TestDate FROM TestData WHERE HouseNo = ? AND TestDate >= ?"),
                {house, QStringLiteral("2024-08-14")});
            // Exactly one row of 14 August per house: the old row is never gone without the new
            // one, nor are both left.
            ASSERT_EQ(rows.size(), 1) << house;
            const QDateTime stored = db::fromDbDate(rows[0][0]);
            // The last reported store, or the one the kill interrupted.
            EXPECT_GE(stored, day.addSecs(k.last)) << house;
            EXPECT_LE(stored, day.addSecs(k.last + 1)) << house;
        }
        EXPECT_EQ(c->scalar(QStringLiteral("SELECT count(*) FROM TestData WHERE TestDate < ?"),
                            {QStringLiteral("2024-08-14")})
                      .toInt(),
                  1);
    }
}

TEST(KilledWriter, ARestoreIsWhollyInOrNotAtAll) {
    for (const int delay : kDelaysUs) {
        SCOPED_TRACE(delay);
        testsupport::Station st{testsupport::Station::kSchemaOnly};
        for (int house = 1; house <= 4; ++house) {
            testsupport::Storehouse h;
            h.number = house;
            h.name = QStringLiteral("%1号仓").arg(house);
            st.addStorehouse(h);
        }
        auto& main = st.conn();
        // 4 houses × 2 months × 30 days × 3 hours = 720 rows, added inside one transaction.
        main.begin();
        for (int house = 1; house <= 4; ++house)
            for (const QDate month : {QDate(2024, 5, 1), QDate(2024, 6, 1)})
                for (int d = 0; d < 30; ++d)
                    for (int hour : {8, 12, 16})
                        st.addTestData(house,
                                       db::toDbDate(QDateTime(month.addDays(d), QTime(hour, 0))));
        main.commit();
        const QString workPath = QDir(st.folder()).filePath(QStringLiteral("cwsj.mdb"));
        core::createMonthBackupFile(workPath);
        {
            auto work = db::Connection::open(workPath, QString());
            // The June rows are copied to the work file before being deleted from main, so the
            // merge has exactly them to bring back.
            backup::month::copyMonthToWork(main, *work, QStringLiteral("2024年06月"), 512);
        }
        // Dates are compared as text against '2024-06', as every count below does, splitting May
        // from June.
        main.exec(QStringLiteral("DELETE FROM TestData WHERE TestDate >= '2024-06'"));
        // 4 houses × 30 days × 3 hours = 360 rows, the same as May's, which the last check expects
        // untouched.
        const int june = 4 * 30 * 3;
        st.release();

        const Killed k = runAndKill(
            [&](const Report& report) {
                auto c = db::Connection::open(st.databasePath(), testsupport::kKey);
                auto work = db::Connection::open(workPath, QString());
                // Step 1 comes after both files are open and before the merge starts, so each
                // delay places the kill somewhere in or after the merge.
                report(1);
                if (backup::month::mergeWorkIntoMain(*work, *c, 512) != june)
                    throw std::runtime_error("merge");
                report(2);
            },
            1, delay);

        EXPECT_EQ(integrityOf(st.databasePath()), "ok");
        auto c = st.connect();
        const int restored =
            c->scalar(QStringLiteral("SELECT count(*) FROM TestData WHERE TestDate >= '2024-06'"))
                .toInt();
        // Step 2 reported means the merge returned with all 360 rows; otherwise any count but 0 or
        // 360 would be a half-done restore.
        if (k.last == 2)
            EXPECT_EQ(restored, june);
        else
            EXPECT_TRUE(restored == 0 || restored == june) << restored;
        EXPECT_EQ(
            c->scalar(QStringLiteral("SELECT count(*) FROM TestData WHERE TestDate < '2024-06'"))
                .toInt(),
            june);
    }
}

TEST(KilledWriter, EachStorehouseDeleteIsWhollyDoneOrNotAtAll) {
    const int kHouses = 12;
    // Each table holding a storehouse's rows, with the column that carries its number;
    // BuildInfor's is HouseNu.
    const char* const kTables[][2] = {{"StoreHouse", "HouseNo"},
                                      {"BuildInfor", "HouseNu"},
                                      {"BuildType", "HouseNo"},
                                      {"WenSWz", "HouseNo"},
                                      {"BaoJinSZ", "HouseNo"}};
    const auto rowsOf = [&](db::Connection& c, int house) {
        std::vector<int> counts;
        for (const auto& t : kTables)
            counts.push_back(c.scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE %2 = ?")
                                          .arg(QLatin1String(t[0]), QLatin1String(t[1])),
                                      {house})
                                 .toInt());
        return counts;
    };
    for (const int delay : kDelaysUs) {
        SCOPED_TRACE(delay);
        testsupport::Station st{testsupport::Station::kSchemaOnly};
        std::map<int, std::vector<int>> before;
        for (int house = 1; house <= kHouses; ++house) {
            testsupport::Storehouse h;
            h.number = house;
            h.name = QStringLiteral("%1号仓").arg(house);
            // Four houses per unit: houses 1–4 on unit 1, 5–8 on unit 2, 9–12 on unit 3.
            h.unit = 1 + (house - 1) / 4;
            h.rows = 6, h.cols = 8, h.layers = 4, h.splitters = 6;
            st.addStorehouse(h);
            before[house] = rowsOf(st.conn(), house);
        }
        st.release();

        const Killed k = runAndKill(
            [&](const Report& report) {
                auto c = db::Connection::open(st.databasePath(), testsupport::kKey);
                // Houses go in order 1 to 12, each reported only once deleteStorehouse returned
                // ok, so every house up to last is fully deleted.
                for (int house = 1; house <= kHouses; ++house) {
                    if (!config::deleteStorehouse(*c, house).ok) throw std::runtime_error("delete");
                    report(house);
                }
            },
            3, delay);

        EXPECT_EQ(integrityOf(st.databasePath()), "ok");
        auto& c = st.conn();
        const std::vector<int> none(std::size(kTables), 0);
        for (int house = 1; house <= kHouses; ++house) {
            const std::vector<int> now = rowsOf(c, house);
            // With last = 3: houses 1–3 have no rows, house 4 has all or none, and houses 5–12
            // keep what they had.
            if (house <= k.last)
                EXPECT_EQ(now, none) << house;
            else if (house == k.last + 1)
                EXPECT_TRUE(now == none || now == before[house]) << house;
            else
                EXPECT_EQ(now, before[house]) << house;
        }
    }
}

}  // namespace
