// The comparison on the large station (50 storehouses, ten years of daily
// measurements): the picker's lists and preselection, its 确定 (two rows and
// the difference set), one difference view of each family and one
// comparison report into a PDF.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QTemporaryDir>

#include "bench/bench_main.h"
#include "bench/station_start.h"
#include "bench/work_done.h"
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

// The folder `openStation` opens. `main` sets it to the program's copy of the station.
// `BM_ReportToPdf` points it at its own temporary copy for one call, then restores it.
QString g_station;
// Set by `main` before any benchmark runs. Each benchmark asks `noneShown` after its loop, and
// most run their work check only when that returns true.
bench::Boxes* g_boxes = nullptr;

using Ok = compare::PickerModel::OkResult;

// Storehouse 1 chosen at its newest measurement, as the chooser leaves it on
// the started station; `state` fails when the station cannot start.
core::SharedState& openStation(benchmark::State& state) {
    // Resetting before reopening means each benchmark starts from a fresh shared state, not from
    // the picks and flags the previous benchmark left.
    core::resetShared();
    core::SharedState& s = core::shared();
    core::OpenDatabase(s.data, g_station, platform::Settings::instance().databaseKey());
    bench::workDone(state, bench::startAsStation(s), "the station did not start");
    s.CurHouseNo = 1;
    s.CurHouseName = core::HouseNameOf(1, s);
    core::LoadHouseGeometry(s.CurHouseName, s);
    // Each lookup's first entry is dropped with `mid(1)`. `CurYearMonth` then takes the last
    // remaining month, which the function's comment calls the newest.
    s.YearMonthList = core::ListDataMonths(1, s).mid(1);
    s.CurYearMonth = s.YearMonthList.last();
    s.MonthTimeList = core::ListMonthTestTimes(1, s.CurYearMonth, s).mid(1);
    s.PickedHouseNo = 2;  // the picker looks its lists up itself
    s.CompareMode = true;
    return s;
}

// The picker's 确定: "" when it set the comparison, else why not.
QString choose(compare::PickerModel& m) {
    // The fallback text keeps a refusal without a reason from looking like success, because
    // callers test the result with `isEmpty`.
    if (m.ok() == Ok::Accepted) return {};
    return m.refusal().isEmpty() ? QStringLiteral("the choice was refused") : m.refusal();
}

// "" when the prepared report went into the PDF, else why not.
QString writeReport(const compare::PreparedReport& r, const QString& pdf) {
    // The checks run in order: a missing design returns its message, an empty document is refused,
    // and only then is the PDF written, whose own result is returned.
    if (!r.design) return r.message;
    if (r.doc.pages.empty()) return QStringLiteral("the report has no page");
    return print::writePdf(r.doc, pdf);
}

// Each iteration builds a fresh model, so `load` and `activate` are timed from scratch. `chosen`
// stays true only if every iteration preselected a time in both frames.
void BM_PickerListsAndPreselection(benchmark::State& state) {
    core::SharedState& s = openStation(state);
    compare::CompareState c;
    bool chosen = true;
    for (auto _ : state) {
        compare::PickerModel m(s, c);
        m.load();
        m.activate();
        chosen = chosen && !m.frames[0].time.isEmpty() && !m.frames[1].time.isEmpty();
    }
    if (g_boxes->noneShown(state)) bench::workDone(state, chosen, "no two measurements chosen");
}
BENCHMARK(BM_PickerListsAndPreselection)->Unit(benchmark::kMillisecond);

void BM_PickerOk(benchmark::State& state) {
    core::SharedState& s = openStation(state);
    compare::CompareState c;
    compare::PickerModel m(s, c);
    m.load();
    m.activate();
    QString refused;
    for (auto _ : state) {
        // `refused` keeps the latest non-empty reason, so a refusal in any iteration fails the
        // benchmark even if later ones succeed.
        if (QString r = choose(m); !r.isEmpty()) refused = r;
        // Ending the comparison after each choice lets the next iteration's `ok` start from the
        // same state as the first.
        compare::endComparison(s, c);
    }
    if (g_boxes->noneShown(state)) bench::workDone(state, refused.isEmpty(), refused);
}
BENCHMARK(BM_PickerOk)->Unit(benchmark::kMillisecond);

void BM_View(benchmark::State& state) {
    core::SharedState& s = openStation(state);
    compare::CompareState c;
    compare::PickerModel m(s, c);
    m.load();
    m.activate();
    const QString refused = choose(m);
    bench::workDone(state, refused.isEmpty(), refused);
    compare::DiffViewState v;
    // The view code comes from the registration below, so this benchmark runs once each for codes
    // 3, 8 and 14.
    const int code = static_cast<int>(state.range(0));
    bool drawn = true;
    for (auto _ : state) {
        // The call comes before `&& drawn`, so it runs on every iteration even after an earlier
        // one failed.
        drawn = compare::diffViewClick(code, s, c, v) == compare::ViewOutcome::Drawn && drawn;
        benchmark::DoNotOptimize(v.scene.labels[1].caption.size());
    }
    if (g_boxes->noneShown(state)) bench::workDone(state, drawn, "the view was not drawn");
}
BENCHMARK(BM_View)->Arg(3)->Arg(8)->Arg(14)->Unit(benchmark::kMicrosecond);

void BM_ReportToPdf(benchmark::State& state) {
    QTemporaryDir dir;
    // The report runs on a separate copy in a temporary folder, which also receives the PDF.
    if (!bench::copyStationDatabase(bench::stationRoot(), dir.path())) {
        state.SkipWithError("no copy of the station");
        return;
    }
    const QString original = g_station;
    // `g_station` is swapped only for `openStation` and restored at once, so the other benchmarks
    // keep opening the program's copy.
    g_station = dir.path();
    core::SharedState& s = openStation(state);
    g_station = original;
    compare::CompareState c;
    compare::PickerModel m(s, c);
    m.load();
    m.activate();
    const compare::ReportHeader header{QStringLiteral("晴"), QStringLiteral("示范粮库")};
    const QString pdf = dir.filePath(QStringLiteral("compare.pdf"));
    for (auto _ : state) {
        // This restores the flag `openStation` set, so every iteration's `choose` starts from the
        // same mode.
        s.CompareMode = true;
        QString failed = choose(m);
        compare::PreparedReport r = compare::prepareComparisonReport(s, c, header);
        reports::CloseReportTables(s);
        // A refusal from `choose` takes precedence. The PDF is written only when the choice was
        // accepted.
        if (failed.isEmpty()) failed = writeReport(r, pdf);
        // Stopping at the first failure keeps its reason from being overwritten by a later
        // iteration.
        if (!bench::workDone(state, failed.isEmpty(), failed)) break;
    }
    // The result is ignored here because the work was already checked inside the loop.
    g_boxes->noneShown(state);
}
BENCHMARK(BM_ReportToPdf)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    bench::Program<QGuiApplication> p(argc, argv);
    if (!p.openStationCopy()) return 1;
    g_station = p.copyFolder();
    g_boxes = &p.boxes();
    const int status = p.run();
    // This clears the shared state the last benchmark left, after all benchmarks have run.
    core::resetShared();
    return status;
}
