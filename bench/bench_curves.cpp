// The curve window on the large station (50 storehouses × 10 years, 182,500
// TestData rows): the year layer curves of one storehouse (365 rows read,
// decoded, their layer statistics and the chart model), the month point
// curves of one point (the recordset's date sort, the month's rows and the
// chart model), the same two as the window's activation runs them, the trend
// analysis window's activation, and the year chart painted offscreen.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QTemporaryDir>

#include "bench/bench_main.h"
#include "bench/station_start.h"
#include "bench/work_done.h"
#include "big_station.h"
#include "core/data/data_session.h"
#include "core/lookups/house_lookups.h"
#include "core/lookups/test_time.h"
#include "core/state/shared_state.h"
#include "curves/chart/chart_model.h"
#include "curves/chart/layer_curves.h"
#include "curves/chart/point_curves.h"
#include "curves/values/curve_loader.h"
#include "curves/values/measurement_rows.h"
#include "curves/windows/SJfx.h"
#include "curves/windows/frmqx.h"
#include "platform/db/recordset.h"
#include "platform/dialogs.h"
#include "platform/settings.h"

namespace {

// The last full year of storehouse 1, and in it the month of the newest
// measurement (a whole month of rows).
int gYear = 0;
int gMonth = 0;
bench::Boxes* g_boxes = nullptr;

// Fails `state` when the step told the keeper something or drew no curve.
void curvesDrawn(benchmark::State& state, std::size_t rows, std::size_t segments) {
    if (g_boxes->noneShown(state) && bench::workDone(state, rows > 0, "no measurement read"))
        bench::workDone(state, segments > 0, "no curve drawn");
}

void setMode(core::SharedState& s, int mode) {
    s.CurveMode = std::int16_t(mode);
    s.CurTestYear = std::int16_t(gYear);
    s.CurTestMonth = std::int16_t(gMonth);
}

void BM_YearLayerCurves(benchmark::State& state) {
    core::SharedState& s = core::shared();
    setMode(s, 2);
    curves::CurveTables t;
    std::size_t segments = 0, rows = 0;
    for (auto _ : state) {
        if (const QString refused = curves::openyue(s, t); !refused.isEmpty()) {
            state.SkipWithError(qPrintable(refused));
            break;
        }
        const curves::LayerCurveInput in{
            2, s.CurHouseName, s.CurTestYear, s.CurTestMonth, s.LayerCount, s.YearCurveJoin};
        const auto axis = curves::BuildTimeAxis(2, s.AlarmStats[0] + double(s.AlarmMargin));
        const curves::CurveDrawing d = curves::drawLayerCurves(in, t);
        benchmark::DoNotOptimize(axis);
        segments = d.segments.size();
    }
    for (const auto& m : t.months) rows += m.size();
    state.counters["rows"] = double(rows);
    state.counters["segments"] = double(segments);
    curvesDrawn(state, rows, segments);
}
BENCHMARK(BM_YearLayerCurves)->Unit(benchmark::kMillisecond);

void BM_MonthPointCurves(benchmark::State& state) {
    core::SharedState& s = core::shared();
    setMode(s, 4);
    const curves::PointCurveInput in = curves::pointCurveInputOf(s, 4);
    std::size_t segments = 0, rows = 0;
    for (auto _ : state) {
        s.data.RsTestData->setSort(QStringLiteral("TestDate"));
        const curves::Period p = curves::periodOf(4, s.CurTestYear, s.CurTestMonth);
        const auto read = curves::readMeasurementRows(s, s.CurHouseNo, p.from, p.to);
        segments = curves::drawPointCurves(in, read, s.OldPointTemps).segments.size();
        rows = read.size();
    }
    state.counters["rows"] = double(rows);
    state.counters["segments"] = double(segments);
    curvesDrawn(state, rows, segments);
}
BENCHMARK(BM_MonthPointCurves)->Unit(benchmark::kMillisecond);

// The part of the month point curves that is the recordset's date sort, from
// the order a round leaves; the sort is made when a row is next looked at.
// Asked again of an order in effect it costs nothing, so each step begins
// from the round's order.
void BM_TestDataSort(benchmark::State& state) {
    auto& rs = *core::shared().data.RsTestData;
    for (auto _ : state) {
        state.PauseTiming();
        rs.setSort(QStringLiteral("HouseNo,TestDate"));
        benchmark::DoNotOptimize(rs.eof());  // the order made
        state.ResumeTiming();
        rs.setSort(QStringLiteral("TestDate"));
        benchmark::DoNotOptimize(rs.eof());
    }
    state.counters["rows"] = double(rs.recordCount());
    if (g_boxes->noneShown(state)) bench::workDone(state, rs.recordCount() > 0, "no row sorted");
}
BENCHMARK(BM_TestDataSort)->Unit(benchmark::kMillisecond);

// The curve window's activation as the keeper triggers it: the time axis,
// the month's or the year's rows read and the chart model built (the month
// point curves and the year layer curves).
void BM_FrmqxActivate(benchmark::State& state) {
    core::SharedState& s = core::shared();
    const int mode = int(state.range(0));
    setMode(s, mode);
    curves::FrmqxVariables vars;
    curves::frmqx w(vars);
    // The station's usual order, as a round or the trend analysis left it.
    s.data.RsTestData->setSort(QStringLiteral("HouseNo,TestDate"));
    for (auto _ : state) w.Form_Activate();
    state.counters["segments"] = double(w.drawing().segments.size());
    curvesDrawn(state, std::size_t(s.data.RsTestData->recordCount()), w.drawing().segments.size());
}
// 4: month point curves, 2: year layer curves.
BENCHMARK(BM_FrmqxActivate)->Arg(4)->Arg(2)->Unit(benchmark::kMillisecond);

// The trend analysis window's activation: today's labels, the previous
// measurement found, read and decoded, its labels; the shared measurements
// have been read and sorted by time before (a round stored its rows).
void BM_SjfxActivate(benchmark::State& state) {
    core::SharedState& s = core::shared();
    s.CurveMode = 6;
    s.CurHouseKind = 0;
    s.data.RsTestData->setSort(QStringLiteral("TestDate"));
    s.data.RsTestData->moveLast();
    curves::SJfx w;
    for (auto _ : state) {
        state.PauseTiming();
        s.data.RsTestData->setSort(QStringLiteral("TestDate"));
        s.data.RsTestData->moveLast();
        state.ResumeTiming();
        w.Form_Activate();
    }
    state.counters["rows"] = double(s.data.RsTestData->recordCount());
    bool previous = false;  // the previous measurement's values shown
    for (const QLabel* l : w.Label4) previous = previous || (l && !l->text().isEmpty());
    if (g_boxes->noneShown(state))
        bench::workDone(state, previous, "no previous measurement shown");
}
BENCHMARK(BM_SjfxActivate)->Unit(benchmark::kMillisecond);

void BM_PaintYearChart(benchmark::State& state) {
    core::SharedState& s = core::shared();
    setMode(s, 2);
    curves::FrmqxVariables vars;
    curves::frmqx w(vars);
    w.resize(1024, 768);
    w.Form_Activate();
    QImage image(w.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        image.fill(Qt::white);
        w.render(&image);
    }
    state.counters["segments"] = double(w.drawing().segments.size());
    curvesDrawn(state, std::size_t(s.data.RsTestData->recordCount()), w.drawing().segments.size());
}
BENCHMARK(BM_PaintYearChart)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    bench::Program<QApplication> p(argc, argv);
    if (!p.openStation()) return 1;
    g_boxes = &p.boxes();
    QTemporaryDir dir;
    if (!bench::copyStationDatabase(p.root(), dir.path())) return 1;
    core::SharedState& s = core::shared();
    core::OpenDatabase(s.data, dir.path(), platform::Settings::instance().databaseKey());
    if (!bench::startAsStation(s)) return 1;
    const QDateTime t = db::fromDbDate(s.data.MainDataEnv->conn->scalar(
        QStringLiteral("SELECT MAX(TestDate) FROM TestData WHERE HouseNo = 1")));
    gYear = t.date().year() - 1;
    gMonth = t.date().month();
    s.AlarmStats[0] = 25;  // the highest grain temperature the analysis found
    s.CurHouseNo = 1;
    s.CurHouseName = core::HouseNameOf(1, s);
    s.CurTestTime = core::formatTestTime(t);
    core::LoadHouseGeometry(s.CurHouseName, s);
    s.MonthTestCount = 31;
    s.PickRow = 2, s.PickCol = 2, s.PickLayer = 2;
    const int status = p.run();
    core::CloseDatabase(s.data);
    return status;
}
