// The silo display on the large station's silo (32 cables × 7 points, ten
// years of daily measurements): loading the window with its activation, the
// part of it that opens the window's own keyed connection, one layer step,
// and the reading edit's rewrite of the stored blob. The edit runs on a copy
// of the station's database.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLabel>
#include <QTemporaryDir>
#include <cstdio>

#include "bench/bench_main.h"
#include "bench/big_station.h"
#include "bench/station_start.h"
#include "bench/work_done.h"
#include "core/lookups/test_time.h"
#include "display/chooser/openmonth.h"
#include "display/display_windows.h"
#include "display/windows/TcXs.h"
#include "platform/db/connection.h"
#include "platform/dialogs.h"
#include "platform/settings.h"

namespace {

// Set by main() before run(). Each benchmark asks it after its loop, so a message box shown during
// the steps fails that benchmark.
bench::Boxes* g_boxes = nullptr;

// processEvents() does not destroy objects queued with deleteLater(), so the explicit
// DeferredDelete send is what removes an unloaded window.
void flushDeletes() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Unloads and flushes first so the old window is destroyed before the next one is built, which
// makes each call pay for a full load plus Form_Activate.
display::TcXs& freshSilo() {
    display::forms::unloadTcXs();
    flushDeletes();
    display::TcXs& w = display::forms::TcXs();
    w.Form_Activate();
    return w;
}

void BM_SiloDisplayLoad(benchmark::State& state) {
    // Only the last iteration's label is judged: a null label or empty text means no reading
    // reached the window.
    QLabel* first = nullptr;
    for (auto _ : state) first = freshSilo().valueLabelIfAny(0);
    if (g_boxes->noneShown(state))
        bench::workDone(state, first && !first->text().isEmpty(), "no reading shown");
}
BENCHMARK(BM_SiloDisplayLoad)->Unit(benchmark::kMillisecond);

void BM_SiloConnection(benchmark::State& state) {
    // Combined with &&, so a single pass in which the cable has no coordinate fails the whole run.
    bool placed = true;
    for (auto _ : state) {
        display::silo::SiloStore st(core::shared());
        placed = st.coordinate(core::shared().CurHouseNo, 0).has_value() && placed;
    }
    if (g_boxes->noneShown(state)) bench::workDone(state, placed, "no cable placed");
}
BENCHMARK(BM_SiloConnection)->Unit(benchmark::kMillisecond);

void BM_SiloLayerStep(benchmark::State& state) {
    display::TcXs& w = freshSilo();
    // With LayerCount 7, last is 6: the view steps down from 0 to 6, turns at 6 and climbs back to
    // 0, so every pass should change the layer. A single-layer silo gives last 0 and fails before
    // the loop.
    const int last = core::shared().LayerCount - 1;
    int direction = 1;
    bool stepped = last > 0;
    for (auto _ : state) {
        const int layer = w.view().SiloLayer;
        if (layer >= last) direction = 0;
        if (layer <= 0) direction = 1;
        w.Image1_Click(direction);  // 下 (1) down to the last layer, then 上 (0) back
        stepped = stepped && w.view().SiloLayer != layer;
    }
    if (g_boxes->noneShown(state))
        bench::workDone(state, stepped, "a step did not change the layer");
}
BENCHMARK(BM_SiloLayerStep)->Unit(benchmark::kMillisecond);

void BM_SaveValue(benchmark::State& state) {
    display::TcXs& w = freshSilo();
    for (auto _ : state) {
        try {
            // Rewrites the stored blob from the current readings on each pass, only in the
            // temporary copy. A thrown error ends the benchmark as failed.
            w.view().SaveValue(core::shared().PointTemps);
        } catch (const std::exception& e) {
            state.SkipWithError(e.what());
            break;
        }
    }
    g_boxes->noneShown(state);
}
BENCHMARK(BM_SaveValue)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    bench::Program<QApplication> p(argc, argv);
    if (!p.openStation()) return 1;
    auto& settings = platform::Settings::instance();
    QTemporaryDir copy;
    if (!copy.isValid() || !bench::copyStationDatabase(p.root(), copy.path())) return 1;
    g_boxes = &p.boxes();

    core::SharedState& s = core::shared();
    core::OpenDatabase(s.data, copy.path(), settings.databaseKey());
    if (!bench::startAsStation(s)) return 1;
    // The first silo (HouseKind above 0): its three size columns become RowCount, ColCount and
    // LayerCount, and LayerCount bounds the layer step.
    const auto silo = s.data.MainDataEnv->conn->query(
        QStringLiteral("SELECT HouseNu, BudianLong, BudianWidth, BudianHeigh FROM BuildInfor"
                       " WHERE HouseKind > 0 LIMIT 1"));
    if (silo.isEmpty()) {
        std::fprintf(stderr, "the large station has no silo: generate it again\n");
        return 1;
    }
    s.CurHouseNo = static_cast<std::int16_t>(silo[0][0].toInt());
    s.CurHouseKind = 1;
    s.RowCount = silo[0][1].toInt();
    s.ColCount = silo[0][2].toInt();
    s.LayerCount = static_cast<decltype(s.LayerCount)>(silo[0][3].toInt());
    const QString newest =
        s.data.MainDataEnv->conn
            ->scalar(QStringLiteral("SELECT MAX(TestDate) FROM TestData WHERE HouseNo = ?"),
                     {int(s.CurHouseNo)})
            .toString();
    // The newest date is parsed in the database's text form and rewritten in the window's form
    // before openmonth() receives it.
    s.CurTestTime = QDateTime::fromString(newest, QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                        .toString(QStringLiteral("yyyy年MM月dd日 hh:mm:ss"));
    display::openmonth(s.CurTestTime, s);

    const int status = p.run();
    // The window is unloaded and its deletion flushed before the database closes, so it is gone
    // before its connection is.
    display::forms::unloadTcXs();
    flushDeletes();
    core::CloseDatabase(s.data);
    return status;
}
