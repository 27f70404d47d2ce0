// Opening the database of a large station: 50 storehouses with ten years of
// daily measurements (182,500 TestData rows). The station is generated once
// by orva-bigstation into <build>/bench-cache/bigstation, in a child process
// so that its memory does not count here; ORVA_BIG_STATION names another
// station folder (the one holding orva.ini and station/).
//
// Counters: peak_MB is this process's peak resident size (getrusage), so it
// covers the first open and every repeat; rss_MB the resident size after the
// last open.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <cstdio>
#include <cstdlib>

#include "core/data/data_session.h"
#include "platform/settings.h"

namespace {

QString stationRoot() {
    if (const char* env = std::getenv("ORVA_BIG_STATION")) return QString::fromLocal8Bit(env);
    return QStringLiteral(ORVA_BINARY_DIR "/bench-cache/bigstation");
}

bool ensureStation(const QString& root) {
    if (QFileInfo::exists(root + "/station/GrainInfor.mdb")) return true;
    if (std::getenv("ORVA_BIG_STATION")) {
        std::fprintf(stderr, "no station database under %s\n", qPrintable(root));
        return false;
    }
    std::fprintf(stderr, "generating the big station in %s (once) ...\n", qPrintable(root));
    QDir(root).removeRecursively();
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedChannels);
    p.start(QStringLiteral(ORVA_BINARY_DIR "/bin/orva-bigstation"), {root});
    return p.waitForFinished(-1) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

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
    state.counters["rows"] = s.RsTestData->recordCount();
    state.counters["rss_MB"] = currentMb();
    state.counters["peak_MB"] = peakMb();
    core::CloseDatabase(s);
}
BENCHMARK(BM_OpenDatabase)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    const QString root = stationRoot();
    if (!ensureStation(root)) return 1;
    // The station's key is the one its settings file names.
    auto& settings = platform::Settings::instance();
    settings.load(root + "/orva.ini");
    g_station = settings.stationFolder();
    std::fprintf(stderr, "station folder %s, before opening: %.1f MB resident\n",
                 qPrintable(g_station), currentMb());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
