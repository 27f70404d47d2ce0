// Month backup and restore on the large station (50 storehouses × 10 years,
// 182,500 TestData rows), for its fullest month (50 × 31 rows): the month
// lists, a backup through the work file into the month file, and a restore
// of that file merged back into the main table after the month was deleted.
//
// The records are as long as the settings' unit type makes them, as the
// backup window takes it from the started station (station_start.h).
//
// The station comes from orva-bigstation (see big_station.h); its database is
// copied to a temporary folder first, so the benchmark never writes into it.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

#include "backup/files/backup_folder.h"
#include "backup/month/month_file.h"
#include "backup/month/month_lists.h"
#include "backup/month/work_table.h"
#include "bench/bench_main.h"
#include "bench/open_copy.h"
#include "bench/station_start.h"
#include "bench/work_done.h"
#include "big_station.h"
#include "core/data/data_session.h"
#include "core/data/delivered_rows.h"
#include "core/files/month_file_name.h"
#include "core/state/shared_state.h"
#include "core/values/unit_type.h"
#include "platform/settings.h"

namespace {

struct Bench {
    core::SharedState s;
    std::shared_ptr<db::Connection> work;
    QString month, file;
    bench::Boxes* boxes = nullptr;
    db::Connection& main() { return *s.data.MainDataEnv->conn; }
};
Bench* g = nullptr;

// The readings per record, as the backup window takes them; `state` fails
// with the window's refusal when the unit type sizes none.
int unitPoints(benchmark::State& state) {
    const core::values::StoredPoints points = core::values::storedPoints(g->s);
    bench::workDone(state, points.ok(), points.refusal);
    return points.count;
}

void BM_FillMonthList(benchmark::State& state) {
    const std::optional<int> house =
        state.range(0) ? std::optional<int>(static_cast<int>(state.range(0))) : std::nullopt;
    QStringList months;
    for (auto _ : state) {
        months = backup::month::measuredMonths(g->main(), house);
        benchmark::DoNotOptimize(backup::month::defaultMonth(months, QString()));
    }
    state.counters["months"] = months.size();
    if (g->boxes->noneShown(state)) bench::workDone(state, !months.isEmpty(), "no month listed");
}
// 0: every storehouse (backup), 1: one storehouse (delete).
BENCHMARK(BM_FillMonthList)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_MonthBackup(benchmark::State& state) {
    const int points = unitPoints(state);
    int rows = 0;
    for (auto _ : state) {
        rows = backup::month::copyMonthToWork(g->main(), *g->work, g->month, points);
        QString error;
        if (!backup::month::writeMonthFile(*g->work, g->file, points, &error)) {
            state.SkipWithError(qPrintable(error));
            break;
        }
    }
    state.counters["rows"] = rows;
    state.counters["bytes"] = double(QFileInfo(g->file).size());
    if (g->boxes->noneShown(state)) bench::workDone(state, rows > 0, "no record backed up");
}
BENCHMARK(BM_MonthBackup)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_MonthRestoreMerge(benchmark::State& state) {
    const int points = unitPoints(state);
    int appended = 0, deleted = 0;
    const QDate start = core::files::monthStart(g->month);
    const QVariantList month{start.toString("yyyy-MM"), start.addMonths(1).toString("yyyy-MM")};
    for (auto _ : state) {
        state.PauseTiming();
        deleted = g->main()
                      .scalar(QStringLiteral("SELECT COUNT(*) FROM TestData WHERE TestDate >= ? "
                                             "AND TestDate < ?"),
                              month)
                      .toInt();
        g->main().exec(QStringLiteral("DELETE FROM TestData WHERE TestDate >= ? AND TestDate < ?"),
                       month);
        state.ResumeTiming();
        const auto read = backup::month::readMonthFile(
            g->file, *g->work, points, backup::month::monthRecordLimit(g->main(), g->month));
        if (read.status != backup::month::ReadOutcome::Read) {
            state.SkipWithError(read.error.isEmpty() ? "not read" : qPrintable(read.error));
            break;
        }
        appended = backup::month::mergeWorkIntoMain(*g->work, g->main(), points);
        g->s.data.RsTestData->requery();
    }
    state.counters["appended"] = appended;
    state.counters["rows"] = g->s.data.RsTestData->recordCount();
    if (g->boxes->noneShown(state))
        bench::workDone(
            state, deleted > 0 && appended == deleted,
            QStringLiteral("%1 of the month's %2 records restored").arg(appended).arg(deleted));
}
BENCHMARK(BM_MonthRestoreMerge)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    bench::Program<> p(argc, argv);
    Bench b;
    g = &b;
    b.boxes = &p.boxes();
    if (!bench::openDatabaseCopy(p, b.s.data) || !bench::startAsStation(b.s)) return 1;
    const QDir folder(p.copyFolder());
    core::createMonthBackupFile(folder.filePath("cwsj.mdb"));
    b.work = db::Connection::open(folder.filePath("cwsj.mdb"), QString());
    // The fullest month: most rows, the latest of equals.
    const QString fullest =
        b.main()
            .scalar(QStringLiteral("SELECT substr(TestDate, 1, 7) AS m FROM TestData GROUP BY m "
                                   "ORDER BY COUNT(*) DESC, m DESC LIMIT 1"))
            .toString();
    b.month = core::files::monthText(QDate::fromString(fullest, QStringLiteral("yyyy-MM")));
    folder.mkdir(QStringLiteral("HLAN"));
    b.file = backup::files::monthFilePath(folder.filePath(QStringLiteral("HLAN")), b.month);
    std::fprintf(stderr, "month %s\n", qPrintable(b.month));
    const int status = p.run();
    core::CloseDatabase(b.s.data);
    return status;
}
