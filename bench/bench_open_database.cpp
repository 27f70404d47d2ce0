// Opening the database of a large station: 50 storehouses with ten years of
// daily measurements (182,500 TestData rows), on a copy of its database. The station is generated
// once by orva-bigstation into <build>/bench-cache/bigstation, in a child process so that its
// memory does not count here; ORVA_BIG_STATION names another station folder (the one holding
// orva.ini and station/).
//
// Counters: peak_MB is this process's peak resident size (getrusage), so it
// covers the first open and every repeat; rss_MB the resident size after the
// last open. The first read of the measurements runs after them.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

#include "bench/bench_main.h"
#include "bench/big_station.h"
#include "bench/work_done.h"
#include "core/data/data_session.h"
#include "platform/settings.h"

namespace {

double peakMb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss / 1024.0;  // kilobytes on Linux
}

double currentMb() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return resident * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

QString g_station;
bench::Boxes* g_boxes = nullptr;

void BM_OpenDatabase(benchmark::State& state) {
    const QString key = platform::Settings::instance().databaseKey();
    core::DataSession s;
    for (auto _ : state) {
        core::OpenDatabase(s, g_station, key);
        benchmark::DoNotOptimize(s.RsTestData.get());
        state.PauseTiming();
        core::CloseDatabase(s);
        state.ResumeTiming();
    }
    core::OpenDatabase(s, g_station, key);
    state.counters["rss_MB"] = currentMb();
    state.counters["peak_MB"] = peakMb();
    // Counted by the file: reading the recordset's rows would raise the peak
    // of the repetitions that follow.
    const double rows =
        s.MainDataEnv->conn->scalar(QStringLiteral("SELECT COUNT(*) FROM TestData")).toDouble();
    state.counters["rows"] = rows;
    core::CloseDatabase(s);
    if (g_boxes->noneShown(state)) bench::workDone(state, rows > 0, "no measurement in the file");
}
BENCHMARK(BM_OpenDatabase)->Unit(benchmark::kMillisecond)->Iterations(5);

// The first use of the measurements after opening, as a round's store makes
// it: every row's keys read from the index and put in time order.
void BM_FirstMeasurementRead(benchmark::State& state) {
    const QString key = platform::Settings::instance().databaseKey();
    core::DataSession s;
    core::OpenDatabase(s, g_station, key);
    s.RsTestData->setSort(QStringLiteral("TestDate"));
    for (auto _ : state) {
        s.RsTestData->requery();
        s.RsTestData->moveLast();
        benchmark::DoNotOptimize(s.RsTestData->absolutePosition());
    }
    const int rows = s.RsTestData->recordCount();
    state.counters["rows"] = rows;
    state.counters["peak_MB"] = peakMb();
    core::CloseDatabase(s);
    if (g_boxes->noneShown(state)) bench::workDone(state, rows > 0, "no measurement read");
}
BENCHMARK(BM_FirstMeasurementRead)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    bench::Program<> p(argc, argv);
    // The station's key is the one its settings file names.
    // Opening may leave companion files: the station stays untouched.
    if (!p.openStationCopy()) return 1;
    g_station = p.copyFolder();
    g_boxes = &p.boxes();
    std::fprintf(stderr, "station folder %s, before opening: %.1f MB resident\n",
                 qPrintable(g_station), currentMb());
    return p.run();
}
