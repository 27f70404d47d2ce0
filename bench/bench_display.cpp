// The storehouse display on the large station (50 storehouses, ten years of
// daily measurements): opening the chooser (plan buttons, the months of the
// first storehouse and the times of its newest month), OK on the newest
// measurement up to layer 1 drawn, one step of "横切面向下", layer 1 drawn
// as the graphic display's dots and one pointer move of its readout.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include "bench/bench_main.h"
#include "bench/station_start.h"
#include "bench/work_done.h"
#include "big_station.h"
#include "core/data/data_session.h"
#include "core/state/shared_state.h"
#include "display/chooser/chooser_model.h"
#include "display/dispatch/view_dispatcher.h"
#include "display/graphic/graphic_views.h"
#include "display/readout/hover_readout.h"
#include "platform/settings.h"

namespace {

// A main window that keeps only what the views tell the keeper.
struct NullHost : display::ViewHost {
    QString labels[17];
    QStringList told;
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
    void message(const QString& text, const QString&) override { told << text; }
    bool canOpen(display::HostWindow) const override { return false; }
    void open(display::HostWindow) override {}
    void sceneChanged() override {}
};

QString g_station;
bench::Boxes* g_boxes = nullptr;

// The station as its start leaves it; `state` fails when the start cannot.
core::SharedState& openStation(benchmark::State& state) {
    core::resetShared();
    core::SharedState& s = core::shared();
    core::OpenDatabase(s.data, g_station, platform::Settings::instance().databaseKey());
    bench::workDone(state, bench::startAsStation(s), "the station did not start");
    return s;
}

// The labels and dots a view drew.
int drawn(const display::DisplayState& d) {
    int n = 0;
    for (const auto& l : d.scene.labels) n += l.visible;
    for (const auto& dot : d.scene.dots) n += dot.visible;
    return n;
}

// Fails `state` when the step told the keeper something or drew nothing.
void viewDrawn(benchmark::State& state, const NullHost& host, const display::DisplayState& d) {
    if (g_boxes->noneShown(state) &&
        bench::workDone(state, host.told.isEmpty(), host.told.join(QStringLiteral(" | "))))
        bench::workDone(state, drawn(d) > 0, "the view drew nothing");
}

// The newest measurement of 3号仓 (8 rows of 4 cables, the largest layer)
// chosen and shown in the graphic display, layer by layer as dots.
struct GraphicScene {
    core::SharedState& s;
    display::DisplayState d;
    NullHost host;
    explicit GraphicScene(benchmark::State& state) : s(openStation(state)) {
        display::ChooserModel m(s);
        m.load();
        m.ch_Click(3);
        bench::workDone(state, m.ok(nullptr) == display::ChooserModel::OkResult::Accepted,
                        "no measurement of 3号仓 chosen");
        display::installGraphicViews(d);
        s.mainWindow = &host;
        s.MainViewState = 2;
        s.GraphGradient = 1;
        d.DisplayMode = display::kModeGraphic;
    }
    ~GraphicScene() { s.mainWindow = nullptr; }
};

void BM_OpenChooser(benchmark::State& state) {
    core::SharedState& s = openStation(state);
    qsizetype times = 0;
    for (auto _ : state) {
        display::ChooserModel m(s);
        m.load();
        times = m.times.size();
    }
    if (g_boxes->noneShown(state)) bench::workDone(state, times > 0, "no measurement times listed");
}
BENCHMARK(BM_OpenChooser)->Unit(benchmark::kMillisecond);

void BM_OkToLayerOne(benchmark::State& state) {
    core::SharedState& s = openStation(state);
    display::ChooserModel m(s);
    m.load();
    display::DisplayState d;
    NullHost host;
    s.mainWindow = &host;
    display::ViewDispatcher v(s, d, host);
    bool accepted = true;
    for (auto _ : state) {
        accepted = m.ok(nullptr) == display::ChooserModel::OkResult::Accepted && accepted;
        s.MainViewState = 2;
        d.DisplayMode = display::kModeText;
        d.LastViewIndex = 3;
        v.tu_Click(3);
        benchmark::DoNotOptimize(d.scene.labels[1].caption.size());
    }
    s.mainWindow = nullptr;
    if (bench::workDone(state, accepted, "the chooser's OK opened no measurement"))
        viewDrawn(state, host, d);
}
BENCHMARK(BM_OkToLayerOne)->Unit(benchmark::kMillisecond);

void BM_SectionStep(benchmark::State& state) {
    core::SharedState& s = openStation(state);
    display::ChooserModel m(s);
    m.load();
    bench::workDone(state, m.ok(nullptr) == display::ChooserModel::OkResult::Accepted,
                    "the chooser's OK opened no measurement");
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
    viewDrawn(state, host, d);
}
BENCHMARK(BM_SectionStep)->Unit(benchmark::kMicrosecond);

// The newest measurement in the graphic display, layer 1 drawn as dots.
void BM_GraphicLayer(benchmark::State& state) {
    GraphicScene g(state);
    core::SharedState& s = g.s;
    display::DisplayState& d = g.d;
    display::ViewDispatcher v(s, d, g.host);
    for (auto _ : state) {
        v.tu_Click(3);
        benchmark::DoNotOptimize(d.scene.labels.size());
    }
    state.counters["cells"] = s.RowCount * s.ColCount;
    viewDrawn(state, g.host, d);
}
BENCHMARK(BM_GraphicLayer)->Unit(benchmark::kMillisecond);

// One pointer move over a cell of that layer: position and blended
// temperature, no database access.
void BM_HoverMove(benchmark::State& state) {
    GraphicScene g(state);
    core::SharedState& s = g.s;
    display::DisplayState& d = g.d;
    display::ViewDispatcher v(s, d, g.host);
    v.tu_Click(3);
    s.HouseLength = 30;
    s.HouseWidth = 20;
    s.HouseHeight = 6;
    int k = 1;
    double x = 10;
    bool read = true;
    for (auto _ : state) {
        auto t = display::readoutAt(s, d, k, x, 40, 100, 100);
        read = read && t && t->temperature;
        benchmark::DoNotOptimize(t);
        k = k % (s.RowCount * s.ColCount) + 1;
        x = x < 90 ? x + 7 : 10;
    }
    if (g_boxes->noneShown(state)) bench::workDone(state, read, "a cell without its temperature");
}
BENCHMARK(BM_HoverMove)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    bench::Program<> p(argc, argv);
    if (!p.openStationCopy()) return 1;
    g_station = p.copyFolder();
    g_boxes = &p.boxes();
    const int status = p.run();
    core::resetShared();
    return status;
}
