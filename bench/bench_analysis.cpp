// The analysis windows on the large station (50 storehouses × 10 years,
// 182,500 TestData rows): the day list of the newest day, one step of the
// alarm analysis's walk, and the trend analysis's previous measurement (the
// shown row found, the previous one read and decoded).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include "bench/bench_main.h"
#include "bench/open_copy.h"
#include "big_station.h"
#include "core/data/data_session.h"
#include "core/lookups/house_lookups.h"
#include "core/lookups/test_time.h"
#include "core/state/shared_state.h"
#include "curves/trend/trend_values.h"
#include "platform/settings.h"
#include "settings/alarms/alarm_walk.h"

namespace {

struct Bench {
    core::SharedState s;
    settings::DayRow newest;  // the newest row of storehouse 1
    db::Connection& main() { return *s.data.MainDataEnv->conn; }
};
Bench* g = nullptr;

void BM_NewestDayList(benchmark::State& state) {
    std::size_t n = 0;
    for (auto _ : state) n = settings::buildDayHouseList(g->main(), g->newest).size();
    state.counters["entries"] = double(n);
}
BENCHMARK(BM_NewestDayList)->Unit(benchmark::kMillisecond);

void BM_WalkStep(benchmark::State& state) {
    settings::AlarmWalk start;
    settings::startAnalysis(start, g->s);
    start.DayHouseList = settings::buildDayHouseList(g->main(), g->newest);
    for (auto _ : state) {
        settings::AlarmWalk w = start;
        if (settings::walkStep(w, g->s, nullptr) != settings::StepResult::Walked)
            state.SkipWithError("no step");
    }
}
BENCHMARK(BM_WalkStep)->Unit(benchmark::kMillisecond);

void BM_TrendPrevious(benchmark::State& state) {
    for (auto _ : state) {
        const auto prev =
            curves::findPreviousMeasurement(g->main(), g->newest.houseNo, g->newest.testDate);
        if (!prev) state.SkipWithError("no previous measurement");
        curves::decodeInto(*prev, g->s);
    }
}
BENCHMARK(BM_TrendPrevious)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    bench::Program<> p(argc, argv);
    Bench b;
    g = &b;
    if (!bench::openDatabaseCopy(p, b.s.data)) return 1;
    b.s.UnitPoints = 512;
    const QDateTime t = db::fromDbDate(
        b.main().scalar(QStringLiteral("SELECT MAX(TestDate) FROM TestData WHERE HouseNo = 1")));
    b.newest = {1, t};
    b.s.CurHouseNo = 1;
    b.s.CurHouseName = core::HouseNameOf(1, b.s);
    b.s.CurTestTime = core::formatTestTime(t);
    core::LoadHouseGeometry(b.s.CurHouseName, b.s);
    p.run();
    core::CloseDatabase(b.s.data);
    return 0;
}
