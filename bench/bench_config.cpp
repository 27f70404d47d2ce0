// The depot configuration on the large station (50 storehouses, ten years
// of daily measurements): opening the layout editor, adding and deleting a
// storehouse with its cascade and the requery of the shared recordsets, and
// the plan-position window's OK, the splitter table of a unit of five
// storehouses (filled at load, then saved) and the grain records' load. Each
// add is undone by a delete and the splitter rows are put back, so the
// station ends as it began.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>
#include <cstdio>

#include "bench/bench_main.h"
#include "bench/big_station.h"
#include "bench/station_start.h"
#include "bench/work_done.h"
#include "config/storehouse/storehouse_tables.h"
#include "config/windows/Form3.h"
#include "config/windows/Form4.h"
#include "config/windows/FormLQXX.h"
#include "config/windows/FrmWZ.h"
#include "platform/dialogs.h"
#include "platform/settings.h"

namespace {

core::SharedState* g_state = nullptr;
bench::Boxes* g_boxes = nullptr;

config::StorehouseInput benchHouse() {
    config::StorehouseInput in;
    in.name = QStringLiteral("基准测试仓");
    in.unit = 1;  // a unit with storehouses: its parameters stay as they are
    in.splitters = 3;
    in.length = 3, in.width = 4, in.height = 4;
    return in;
}

void BM_OpenForm3(benchmark::State& state) {
    int houses = 0;
    for (auto _ : state) {
        config::Form3 w(*g_state);
        houses = w.HouseTotal;
    }
    if (g_boxes->noneShown(state)) bench::workDone(state, houses > 0, "no storehouse listed");
}
BENCHMARK(BM_OpenForm3)->Unit(benchmark::kMillisecond);

void BM_AddStorehouse(benchmark::State& state) {
    auto& s = *g_state;
    auto& c = *s.data.MainDataEnv->conn;
    for (auto _ : state) {
        auto r = config::addStorehouse(c, benchHouse(), 50);
        config::requeryStorehouseTables(s.data);
        state.PauseTiming();
        if (!bench::workDone(state, r.ok, r.message)) break;
        config::deleteStorehouse(c, r.number);
        config::requeryStorehouseTables(s.data);
        state.ResumeTiming();
    }
    g_boxes->noneShown(state);
}
BENCHMARK(BM_AddStorehouse)->Unit(benchmark::kMillisecond);

void BM_DeleteStorehouse(benchmark::State& state) {
    auto& s = *g_state;
    auto& c = *s.data.MainDataEnv->conn;
    for (auto _ : state) {
        state.PauseTiming();
        auto r = config::addStorehouse(c, benchHouse(), 50);
        config::requeryStorehouseTables(s.data);
        state.ResumeTiming();
        if (!bench::workDone(state, r.ok, r.message)) break;
        auto d = config::deleteStorehouse(c, r.number);
        config::requeryStorehouseTables(s.data);
        if (!bench::workDone(state, d.ok, d.message)) break;
    }
    g_boxes->noneShown(state);
}
BENCHMARK(BM_DeleteStorehouse)->Unit(benchmark::kMillisecond);

void BM_FrmWZOk(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        config::FrmWZ w(*g_state);
        state.ResumeTiming();
        w.Image1_Click();  // writes every button's place back unchanged
    }
    g_boxes->noneShown(state);
}
BENCHMARK(BM_FrmWZOk)->Unit(benchmark::kMillisecond);

// Unit 1: five storehouses.
void BM_Form4FillAndSave(benchmark::State& state) {
    auto& c = *g_state->data.MainDataEnv->conn;
    const auto before = c.query(QStringLiteral("SELECT * FROM BuildType ORDER BY rowid"));
    int rows = 0;
    for (auto _ : state) {
        config::Form4 w(*g_state);
        w.CommBC_Click();
        rows = w.visibleRows();
    }
    if (g_boxes->noneShown(state)) bench::workDone(state, rows > 0, "no splitter row");
    db::Transaction t(c);
    c.exec(QStringLiteral("DELETE FROM BuildType"));
    for (const auto& row : before)
        c.exec(QStringLiteral("INSERT INTO BuildType VALUES (?, ?, ?, ?, ?)"), row);
    t.commit();
    g_state->data.RsBuildType->requery();
}
BENCHMARK(BM_Form4FillAndSave)->Unit(benchmark::kMillisecond);

void BM_FormLQXXLoad(benchmark::State& state) {
    g_state->GrainHouseNo = 1;
    int rows = 0;
    for (auto _ : state) {
        config::FormLQXX w(*g_state);
        rows = w.LoadedRows;
    }
    if (g_boxes->noneShown(state)) bench::workDone(state, rows > 0, "no grain record loaded");
}
BENCHMARK(BM_FormLQXXLoad)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    bench::Program<QApplication> p(argc, argv);
    if (!p.openStationCopy()) return 1;
    core::SharedState s;
    core::OpenDatabase(s.data, p.copyFolder(), platform::Settings::instance().databaseKey());
    if (!bench::startAsStation(s)) return 1;
    g_state = &s;
    g_boxes = &p.boxes();
    const int status = p.run();
    core::CloseDatabase(s.data);
    return status;
}
