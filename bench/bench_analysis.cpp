// The analysis windows on the large station (50 storehouses × 10 years,
// 182,500 TestData rows): the day list of the newest day, one step of the
// alarm analysis's walk, and the trend analysis's previous measurement (the
// shown row found, the previous one read and decoded).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include "bench/bench_main.h"
#include "bench/open_copy.h"
#include "bench/station_start.h"
#include "bench/work_done.h"
#include "big_station.h"
#include "core/data/data_session.h"
#include "core/lookups/house_lookups.h"
#include "core/lookups/test_time.h"
#include "core/state/shared_state.h"
#include "core/values/unit_type.h"
#include "curves/trend/trend_values.h"
#include "platform/settings.h"
#include "settings/alarms/alarm_walk.h"

namespace {

struct Bench {
    core::SharedState s;
    settings::DayRow newest;  // the newest row of storehouse 1
    bench::Boxes* boxes = nullptr;
    db::Connection& main() { return *s.data.MainDataEnv->conn; }
};
Bench* g = nullptr;

void BM_NewestDayList(benchmark::State& state) {
    std::size_t n = 0;
    for (auto _ : state) n = settings::buildDayHouseList(g->main(), g->newest).size();
    state.counters["entries"] = double(n);
    if (g->boxes->noneShown(state))
        bench::workDone(state, n > 0, "no storehouse in the day's list");
}
BENCHMARK(BM_NewestDayList)->Unit(benchmark::kMillisecond);

void BM_WalkStep(benchmark::State& state) {
    settings::AlarmWalk start;
    settings::startAnalysis(start, g->s);
    start.DayHouseList = settings::buildDayHouseList(g->main(), g->newest);
    for (auto _ : state) {
        settings::AlarmWalk w = start;
        if (settings::walkStep(w, g->s, nullptr) != settings::StepResult::Walked) {
            state.SkipWithError("no step");
            break;
        }
    }
    g->boxes->noneShown(state);
}
BENCHMARK(BM_WalkStep)->Unit(benchmark::kMillisecond);

void BM_TrendPrevious(benchmark::State& state) {
    // The decode takes as many readings as the unit type sizes: none would time nothing.
    const core::values::StoredPoints points = core::values::storedPoints(g->s);
    bench::workDone(state, points.ok(), points.refusal);
    for (auto _ : state) {
        const auto prev =
            curves::findPreviousMeasurement(g->main(), g->newest.houseNo, g->newest.testDate);
        if (!prev) {
            state.SkipWithError("no previous measurement");
            break;
        }
        curves::decodeInto(*prev, g->s);
    }
    g->boxes->noneShown(state);
}
BENCHMARK(BM_TrendPrevious)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    bench::Program<> p(argc, argv);
    Bench b;
    g = &b;
    b.boxes = &p.boxes();
    if (!bench::openDatabaseCopy(p, b.s.data) || !bench::startAsStation(b.s)) return 1;
    const QDateTime t = db::fromDbDate(
        b.main().scalar(QStringLiteral("SELECT MAX(TestDate) FROM TestData WHERE HouseNo = 1")));
    b.newest = {1, t};
    b.s.CurHouseNo = 1;
    b.s.CurHouseName = core::HouseNameOf(1, b.s);
    b.s.CurTestTime = core::formatTestTime(t);
    core::LoadHouseGeometry(b.s.CurHouseName, b.s);
    const int status = p.run();
    core::CloseDatabase(b.s.data);
    return status;
}
