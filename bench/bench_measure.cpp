// Decoding and storing one extension unit's data on a large station: unit 1
// of the big station (five storehouses, 462 points and six environment
// channels: 474 words) on a copy of its database with ten years of daily
// measurements (182,500 TestData rows). The store replaces the day's row of
// each of the five storehouses, each in its own transaction, as the station
// does with "多次保存" off; each commit syncs the rollback journal and the
// file.
//
// The shared state is what the station's start leaves (station_start.h): the
// store sizes every row by the settings' unit type.
//
// The station comes from orva-bigstation (see bench_open_database.cpp);
// ORVA_BIG_STATION names another one. Its database is copied to a temporary
// folder first, so the benchmark never writes into it.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "bench/bench_main.h"
#include "bench/big_station.h"
#include "bench/open_copy.h"
#include "bench/station_start.h"
#include "bench/work_done.h"
#include "core/data/data_session.h"
#include "core/state/shared_state.h"
#include "measure/decode/unit_payload.h"
#include "measure/decode/wiring_loader.h"
#include "measure/record/record_writer.h"
#include "platform/settings.h"

namespace {

constexpr int kUnit = 1;

struct Bench {
    core::SharedState s;
    measure::DepotWiring wiring;
    std::vector<std::uint8_t> payload;
    bench::Boxes* boxes = nullptr;
};
Bench* g = nullptr;

measure::UnitReadings sampleReadings(const measure::DepotWiring& w) {
    measure::UnitReadings r;
    for (int q = 0; q < measure::CountEnvChannels(w, kUnit); ++q)
        r.env.push_back({18.5f + q, 55.0f});
    for (int h : measure::housesOnUnit(w, kUnit))
        for (int k = 0; k < 512; ++k) r.points[h].push_back(15.0f + (k % 37) / 10.0f);
    return r;
}

void BM_LoadWiring(benchmark::State& state) {
    std::size_t houses = 0;
    for (auto _ : state)
        houses = measure::housesOnUnit(measure::loadDepotWiring(g->s, kUnit), kUnit).size();
    if (g->boxes->noneShown(state)) bench::workDone(state, houses > 0, "no storehouse on the unit");
}
BENCHMARK(BM_LoadWiring)->Unit(benchmark::kMicrosecond);

void BM_DecodeUnit(benchmark::State& state) {
    measure::DecodeStatus status = measure::DecodeStatus::Ok;
    for (auto _ : state) {
        measure::DecodeOutcome o = measure::DecodeUnitData(g->payload, kUnit, g->wiring);
        status = o.status;
        benchmark::DoNotOptimize(o.data.values.data());
    }
    state.counters["words"] = double(g->payload.size() / 2);
    if (g->boxes->noneShown(state))
        bench::workDone(state, status == measure::DecodeStatus::Ok, "the unit's data not decoded");
}
BENCHMARK(BM_DecodeUnit)->Unit(benchmark::kMicrosecond);

void BM_StoreUnit(benchmark::State& state) {
    g->s.MultiSave = 0;
    QDateTime now = QDateTime::currentDateTime();
    const std::size_t houses = measure::housesOnUnit(g->wiring, kUnit).size();
    std::size_t fewest = houses;  // storehouses stored by the poorest store
    for (auto _ : state) {
        state.PauseTiming();
        measure::DecodeOutcome o = measure::DecodeUnitData(g->payload, kUnit, g->wiring);
        now = now.addSecs(1);
        state.ResumeTiming();
        const std::size_t stored =
            measure::storeUnitRecords(g->s, o.data, g->wiring, {}, now).stored.size();
        fewest = std::min(fewest, stored);
    }
    state.counters["houses"] = double(fewest);
    state.counters["rows"] = g->s.data.RsTestData->recordCount();
    if (g->boxes->noneShown(state))
        bench::workDone(state, houses > 0 && fewest == houses,
                        QStringLiteral("%1 of %2 storehouses stored").arg(fewest).arg(houses));
}
BENCHMARK(BM_StoreUnit)->Unit(benchmark::kMillisecond)->Iterations(30);

}  // namespace

int main(int argc, char** argv) {
    bench::Program<> p(argc, argv);
    Bench b;
    g = &b;
    b.boxes = &p.boxes();
    if (!bench::openDatabaseCopy(p, b.s.data) || !bench::startAsStation(b.s)) return 1;
    platform::Settings::instance().setOverride(platform::Settings::kStationFolder, p.copyFolder());
    b.wiring = measure::loadDepotWiring(b.s, kUnit);
    b.payload =
        measure::wordsToBytes(measure::unitPayloadWords(b.wiring, kUnit, sampleReadings(b.wiring)));
    const int status = p.run();
    core::CloseDatabase(b.s.data);
    return status;
}
