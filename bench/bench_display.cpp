// The storehouse display on the large station (50 storehouses, ten years of
// daily measurements): opening the chooser (plan buttons, the months of the
// first storehouse and the times of its newest month), OK on the newest
// measurement up to layer 1 drawn, one step of "横切面向下", layer 1 drawn
// as the graphic display's dots and one pointer move of its readout.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include "bench/bench_main.h"
#include "big_station.h"
#include "core/data/data_session.h"
#include "core/state/shared_state.h"
#include "display/chooser/chooser_model.h"
#include "display/dispatch/view_dispatcher.h"
#include "display/graphic/graphic_views.h"
#include "display/readout/hover_readout.h"
#include "platform/settings.h"

namespace {

// A main window that keeps nothing.
struct NullHost : display::ViewHost {
    QString labels[17];
    bool timer = false;
    void setValueLabel(int i, const QString& t) override {
        if (i >= 0 && i < 17) labels[i] = t;
    }
    void setDepotTitle(const QString&) override {}
    bool timer1On() const override { return timer; }
    void setTimer1On(bool on) override { timer = on; }
    QString valueLabel(int i) const override { return i >= 0 && i < 17 ? labels[i] : QString(); }
    void setTimer1Interval(int) override {}
    bool viewButtonPressed(int) const override { return false; }
    void setViewButtonPressed(int, bool) override {}
    void setAnalysisButtonPressed(bool) override {}
    void message(const QString&, const QString&) override {}
    bool canOpen(display::HostWindow) const override { return false; }
    void open(display::HostWindow) override {}
    void sceneChanged() override {}
};

QString g_station;

core::SharedState& openStation() {
    core::resetShared();
    core::SharedState& s = core::shared();
    core::OpenDatabase(s.data, g_station, platform::Settings::instance().databaseKey());
    s.UnitPoints = 512;
    s.LowPoint = 16;
    s.HighPoint = 24;
    s.TextColour = 1;
    return s;
}

// The newest measurement of 3号仓 (8 rows of 4 cables, the largest layer)
// chosen and shown in the graphic display, layer by layer as dots.
struct GraphicScene {
    core::SharedState& s;
    display::DisplayState d;
    NullHost host;
    GraphicScene() : s(openStation()) {
        display::ChooserModel m(s);
        m.load();
        m.ch_Click(3);
        m.ok(nullptr);
        display::installGraphicViews(d);
        s.mainWindow = &host;
        s.MainViewState = 2;
        s.GraphGradient = 1;
        d.DisplayMode = display::kModeGraphic;
    }
    ~GraphicScene() { s.mainWindow = nullptr; }
};

void BM_OpenChooser(benchmark::State& state) {
    core::SharedState& s = openStation();
    for (auto _ : state) {
        display::ChooserModel m(s);
        m.load();
        benchmark::DoNotOptimize(m.times.size());
    }
}
BENCHMARK(BM_OpenChooser)->Unit(benchmark::kMillisecond);

void BM_OkToLayerOne(benchmark::State& state) {
    core::SharedState& s = openStation();
    display::ChooserModel m(s);
    m.load();
    display::DisplayState d;
    NullHost host;
    s.mainWindow = &host;
    display::ViewDispatcher v(s, d, host);
    for (auto _ : state) {
        m.ok(nullptr);
        s.MainViewState = 2;
        d.DisplayMode = display::kModeText;
        d.LastViewIndex = 3;
        v.tu_Click(3);
        benchmark::DoNotOptimize(d.scene.labels[1].caption.size());
    }
    s.mainWindow = nullptr;
}
BENCHMARK(BM_OkToLayerOne)->Unit(benchmark::kMillisecond);

void BM_SectionStep(benchmark::State& state) {
    core::SharedState& s = openStation();
    display::ChooserModel m(s);
    m.load();
    m.ok(nullptr);
    display::DisplayState d;
    NullHost host;
    s.mainWindow = &host;
    s.MainViewState = 2;
    d.DisplayMode = display::kModeText;
    display::ViewDispatcher v(s, d, host);
    for (auto _ : state) {
        v.tu_Click(16);
        benchmark::DoNotOptimize(d.scene.labels[1].caption.size());
    }
    s.mainWindow = nullptr;
}
BENCHMARK(BM_SectionStep)->Unit(benchmark::kMicrosecond);

// The newest measurement in the graphic display, layer 1 drawn as dots.
void BM_GraphicLayer(benchmark::State& state) {
    GraphicScene g;
    core::SharedState& s = g.s;
    display::DisplayState& d = g.d;
    display::ViewDispatcher v(s, d, g.host);
    for (auto _ : state) {
        v.tu_Click(3);
        benchmark::DoNotOptimize(d.scene.labels.size());
    }
    state.counters["cells"] = s.RowCount * s.ColCount;
}
BENCHMARK(BM_GraphicLayer)->Unit(benchmark::kMillisecond);

// One pointer move over a cell of that layer: position and blended
// temperature, no database access.
void BM_HoverMove(benchmark::State& state) {
    GraphicScene g;
    core::SharedState& s = g.s;
    display::DisplayState& d = g.d;
    display::ViewDispatcher v(s, d, g.host);
    v.tu_Click(3);
    s.HouseLength = 30;
    s.HouseWidth = 20;
    s.HouseHeight = 6;
    int k = 1;
    double x = 10;
    for (auto _ : state) {
        auto t = display::readoutAt(s, d, k, x, 40, 100, 100);
        benchmark::DoNotOptimize(t);
        k = k % (s.RowCount * s.ColCount) + 1;
        x = x < 90 ? x + 7 : 10;
    }
}
BENCHMARK(BM_HoverMove)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    bench::Program<> p(argc, argv);
    if (!p.openStationCopy()) return 1;
    g_station = p.copyFolder();
    p.run();
    core::resetShared();
    return 0;
}
