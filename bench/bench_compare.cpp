// The comparison on the large station (50 storehouses, ten years of daily
// measurements): the picker's lists and preselection, its 确定 (two rows and
// the difference set), one difference view of each family and one
// comparison report into a PDF.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QTemporaryDir>

#include "bench/bench_main.h"
#include "big_station.h"
#include "compare/pick/difference_set.h"
#include "compare/pick/picker_model.h"
#include "compare/report/print_comparison.h"
#include "compare/views/diff_dispatch.h"
#include "core/data/data_session.h"
#include "core/lookups/house_lookups.h"
#include "core/lookups/measurement_lookups.h"
#include "core/state/shared_state.h"
#include "platform/settings.h"
#include "print/engine/page_painter.h"
#include "reports/session/report_session.h"

namespace {

QString g_station;

// Storehouse 1 chosen at its newest measurement, as the chooser leaves it.
core::SharedState& openStation() {
    core::resetShared();
    core::SharedState& s = core::shared();
    core::OpenDatabase(s.data, g_station, platform::Settings::instance().databaseKey());
    s.UnitPoints = 512;
    s.CurHouseNo = 1;
    s.CurHouseName = core::HouseNameOf(1, s);
    core::LoadHouseGeometry(s.CurHouseName, s);
    s.YearMonthList = core::ListDataMonths(1, s).mid(1);
    s.CurYearMonth = s.YearMonthList.last();
    s.MonthTimeList = core::ListMonthTestTimes(1, s.CurYearMonth, s).mid(1);
    s.PickedHouseNo = 2;  // the picker looks its lists up itself
    s.CompareMode = true;
    return s;
}

void BM_PickerListsAndPreselection(benchmark::State& state) {
    core::SharedState& s = openStation();
    compare::CompareState c;
    for (auto _ : state) {
        compare::PickerModel m(s, c);
        m.load();
        m.activate();
        benchmark::DoNotOptimize(m.frames[1].time.size());
    }
}
BENCHMARK(BM_PickerListsAndPreselection)->Unit(benchmark::kMillisecond);

void BM_PickerOk(benchmark::State& state) {
    core::SharedState& s = openStation();
    compare::CompareState c;
    compare::PickerModel m(s, c);
    m.load();
    m.activate();
    for (auto _ : state) {
        benchmark::DoNotOptimize(m.ok());
        compare::endComparison(s, c);
    }
}
BENCHMARK(BM_PickerOk)->Unit(benchmark::kMillisecond);

void BM_View(benchmark::State& state) {
    core::SharedState& s = openStation();
    compare::CompareState c;
    compare::PickerModel m(s, c);
    m.load();
    m.activate();
    m.ok();
    compare::DiffViewState v;
    const int code = static_cast<int>(state.range(0));
    for (auto _ : state) {
        compare::diffViewClick(code, s, c, v);
        benchmark::DoNotOptimize(v.scene.labels[1].caption.size());
    }
}
BENCHMARK(BM_View)->Arg(3)->Arg(8)->Arg(14)->Unit(benchmark::kMicrosecond);

void BM_ReportToPdf(benchmark::State& state) {
    QTemporaryDir dir;
    if (!bench::copyStationDatabase(bench::stationRoot(), dir.path())) {
        state.SkipWithError("no copy of the station");
        return;
    }
    const QString original = g_station;
    g_station = dir.path();
    core::SharedState& s = openStation();
    g_station = original;
    compare::CompareState c;
    compare::PickerModel m(s, c);
    m.load();
    m.activate();
    const compare::ReportHeader header{QStringLiteral("晴"), QStringLiteral("示范粮库")};
    const QString pdf = dir.filePath(QStringLiteral("compare.pdf"));
    for (auto _ : state) {
        s.CompareMode = true;
        m.ok();
        compare::PreparedReport r = compare::prepareComparisonReport(s, c, header);
        reports::CloseReportTables(s);
        benchmark::DoNotOptimize(print::writePdf(r.doc, pdf).size());
    }
}
BENCHMARK(BM_ReportToPdf)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    bench::Program<QGuiApplication> p(argc, argv);
    if (!p.openStationCopy()) return 1;
    g_station = p.copyFolder();
    p.run();
    core::resetShared();
    return 0;
}
