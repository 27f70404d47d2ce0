// Reports on the large station (50 storehouses, ten years of daily
// measurements; see big_station.h):
// - ShownStorehouseReport: the main window's storehouse report of the shown
//   measurement, from the click (work tables opened and filled) to the first
//   page painted;
// - HistoryRow: the history builder's LiangQTable row of one storehouse and day;
// - OneCommit: its floor, one row committed on the same connection;
// - ManagementReport: DataRnew over every storehouse, laid out, first page painted;
// - MonthlySummary: Form11's grid of every storehouse for one day and its document;
// - PrintWindowOpen: CWPrint loaded (plan buttons, year list, marks of the day);
// - PrintRun: the storehouse reports of every storehouse of one day printed
//   into a PDF folder, with the window's 3-s pause at time scale 0.01.
#include <benchmark/benchmark.h>
#include <algorithm>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <cstdio>

#include "bench/bench_main.h"
#include "bench/big_station.h"
#include "bench/station_start.h"
#include "bench/work_done.h"
#include "common/common.h"
#include "core/data/data_session.h"
#include "core/data/temperature_blob.h"
#include "core/lookups/house_lookups.h"
#include "platform/dialogs.h"
#include "platform/settings.h"
#include "print/engine/page_painter.h"
#include "print/printing/report_printer.h"
#include "reports/dayprint/print_run.h"
#include "reports/layouts/report_layouts.h"
#include "reports/lookups/house_numbers.h"
#include "reports/reports_windows.h"
#include "reports/rows/cable_tables.h"
#include "reports/rows/grain_report_row.h"
#include "reports/session/report_session.h"
#include "reports/summary/summary_report.h"
#include "reports/windows/CWPrint.h"

namespace {

using core::windows::WindowId;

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

// The storehouses' numbers (the silo's report is another).
std::vector<int> storehouseNumbers(core::SharedState& s) {
    std::vector<int> out;
    for (const auto& row : s.data.MainDataEnv->conn->query(
             QStringLiteral("SELECT HouseNu FROM BuildInfor WHERE HouseKind = 0 ORDER BY HouseNu")))
        out.push_back(row.value(0).toInt());
    return out;
}

// The latest day that holds measurements.
QDate lastDay(core::SharedState& s) {
    return db::fromDbDate(s.data.MainDataEnv->conn->scalar(
                              QStringLiteral("select max(TestDate) from TestData")))
        .date();
}

// The first page painted; false when the document has none.
bool paintFirstPage(const print::Document& doc) {
    if (doc.pages.empty()) return false;
    QImage page(827, 1169, QImage::Format_RGB32);  // A4 at 100 dpi
    page.fill(Qt::white);
    QPainter p(&page);
    print::paintPage(p, doc.pages.front(), 100);
    return true;
}

void BM_ShownStorehouseReport(benchmark::State& state) {
    core::SharedState& s = openStation(state);
    // Storehouse 1's last measurement as the chooser leaves it on screen.
    s.CurHouseNo = 1;
    s.CurHouseName = core::HouseNameOf(1, s);
    core::LoadHouseGeometry(s.CurHouseName, s);
    const auto row = s.data.MainDataEnv->conn->query(
        QStringLiteral("select TestDate, TemperatureSet from TestData where HouseNo = 1 order by "
                       "TestDate desc limit 1"));
    s.CurTestTime =
        db::fromDbDate(row.first().value(0)).toString(QStringLiteral("yyyy年MM月dd日 hh:mm:ss"));
    const auto readings =
        core::readTemperatureBlob(row.first().value(1).toByteArray(), s.UnitPoints);
    for (size_t i = 0; i < readings.size() && i < s.PointTemps.size(); ++i)
        s.PointTemps[i] = readings[i];
    reports::ValueCaptions cws;
    for (auto& c : cws) c = QStringLiteral("20.0");
    for (auto _ : state) {
        reports::OpenReportTables(s);
        reports::FillLayerTable(s, -1);
        reports::FillGrainReportFromScreen(s, cws);
        const print::Document doc = reports::loadLayout(WindowId::DataRlen16, s, {});
        const bool painted = paintFirstPage(doc);
        reports::CloseReportTables(s);
        if (!bench::workDone(state, painted, "the report has no page")) break;
    }
    g_boxes->noneShown(state);
    core::resetShared();
}
BENCHMARK(BM_ShownStorehouseReport)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_HistoryRow(benchmark::State& state) {
    core::SharedState& s = openStation(state);
    const QDate day = lastDay(s);
    // Days spread over the station's history, however many years it holds.
    const QDate first = db::fromDbDate(s.data.MainDataEnv->conn->scalar(
                                           QStringLiteral("select min(TestDate) from TestData")))
                            .date();
    const qint64 span = std::max<qint64>(1, first.daysTo(day) + 1);
    const std::vector<int> houses = storehouseNumbers(s);
    bench::workDone(state, !houses.empty(), "no storehouse");
    reports::OpenReportTables(s);
    std::size_t next = 0;
    for (auto _ : state) {
        const int house = houses[next++ % houses.size()];
        state.PauseTiming();
        s.ReportHouseNo = static_cast<std::int16_t>(house);
        s.ReportDate =
            day.addDays(-((house * 37) % span)).toString(QStringLiteral("yyyy年MM月dd日"));
        core::LoadHouseGeometry(core::HouseNameOf(s.ReportHouseNo, s), s);
        state.ResumeTiming();
        if (!reports::FillGrainReportFromHistory(s)) {
            state.SkipWithError("no measurement");
            break;
        }
    }
    g_boxes->noneShown(state);
    reports::CloseReportTables(s);
    core::resetShared();
}
BENCHMARK(BM_HistoryRow)->Unit(benchmark::kMillisecond)->Iterations(100);

// The floor of HistoryRow: one committed row of LiangQTable on the same
// connection, nothing looked up.
void BM_OneCommit(benchmark::State& state) {
    core::SharedState& s = openStation(state);
    reports::OpenReportTables(s);
    db::Connection& c = *s.ReportDataEnv->conn;
    for (auto _ : state)
        c.exec(QStringLiteral("INSERT INTO LiangQTable (HouseName) VALUES (?)"),
               {QStringLiteral("1号仓")});
    reports::CloseReportTables(s);
    core::resetShared();
}
BENCHMARK(BM_OneCommit)->Unit(benchmark::kMillisecond)->Iterations(100);

void BM_ManagementReport(benchmark::State& state) {
    core::SharedState& s = openStation(state);
    const QString depot = reports::managementDepotName(s);
    int pages = 0;
    for (auto _ : state) {
        const print::Document doc = reports::loadLayout(WindowId::DataRnew, s, depot);
        if (!bench::workDone(state, paintFirstPage(doc), "the report has no page")) break;
        pages = static_cast<int>(doc.pages.size());
    }
    state.counters["pages"] = pages;
    g_boxes->noneShown(state);
    core::resetShared();
}
BENCHMARK(BM_ManagementReport)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_MonthlySummary(benchmark::State& state) {
    core::SharedState& s = openStation(state);
    const QDate day = lastDay(s);
    int rows = 0;
    for (auto _ : state) {
        const print::GridModel g = reports::summaryGrid(s, day);
        const print::Document doc =
            reports::summaryDocument(g, reports::managementDepotName(s), day.toString(Qt::ISODate),
                                     QDateTime::currentDateTime());
        if (!bench::workDone(state, paintFirstPage(doc), "the summary has no page")) break;
        rows = g.rows();
    }
    state.counters["rows"] = rows;
    if (g_boxes->noneShown(state)) bench::workDone(state, rows > 0, "the summary has no row");
    core::resetShared();
}
BENCHMARK(BM_MonthlySummary)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_PrintWindowOpen(benchmark::State& state) {
    core::SharedState& s = openStation(state);
    s.CurTestTime = lastDay(s).toString(QStringLiteral("yyyy年MM月dd日 10:00:00"));
    int green = 0;
    for (auto _ : state) {
        reports::CWPrint& w = reports::forms::CWPrint();
        green = static_cast<int>(w.marks().chosen().size());
        state.PauseTiming();
        reports::forms::unloadCWPrint();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    state.counters["marked"] = green;
    if (g_boxes->noneShown(state))
        bench::workDone(state, green > 0, "no storehouse marked as measured that day");
    core::resetShared();
}
BENCHMARK(BM_PrintWindowOpen)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_PrintRun(benchmark::State& state) {
    core::SharedState& s = openStation(state);
    const QDate day = lastDay(s);
    QTemporaryDir out;
    auto& settings = platform::Settings::instance();
    settings.setOverride(QString::fromLatin1(print::kPdfFolderSetting), out.path());
    settings.setOverride(platform::Settings::kTimeScale, 0.01);
    std::vector<reports::RunHouse> houses;
    reports::HouseNumbers numbers(*s.data.MainDataEnv->conn);
    for (auto& rs = s.data.RsBuildInfor; !rs->eof(); rs->moveNext())
        houses.push_back({rs->field(0).toString(), numbers.of(rs->field(0).toString())});
    reports::RunSteps steps;
    steps.print = [](WindowId id, const QString& house) {
        reports::ReportLayout& layout = reports::forms::layout(id);
        layout.load();
        const bool ok = layout.printReport(house);
        layout.unload();
        return ok ? QString() : layout.lastMessage();
    };
    steps.wait = [](int seconds) { common::WaitSeconds(static_cast<std::int16_t>(seconds)); };
    size_t failed = 0;
    for (auto _ : state)
        failed = reports::runDayPrint(s, reports::StoredReportKind::Storehouse, houses, day, steps)
                     .size();
    state.counters["houses"] = static_cast<double>(houses.size());
    state.counters["failed"] = static_cast<double>(failed);
    const auto pdfs = QDir(out.path()).entryList({QStringLiteral("*.pdf")}, QDir::Files).size();
    if (g_boxes->noneShown(state) &&
        bench::workDone(
            state, !houses.empty() && failed == 0,
            QStringLiteral("%1 of %2 storehouses not printed").arg(failed).arg(houses.size())))
        bench::workDone(state, std::size_t(pdfs) == houses.size() * state.iterations(),
                        QStringLiteral("%1 PDFs for %2 storehouses").arg(pdfs).arg(houses.size()));
    settings.clearOverrides();
    core::resetShared();
}
BENCHMARK(BM_PrintRun)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    bench::Program<QApplication> p(argc, argv);
    g_boxes = &p.boxes();
    if (!p.openStation()) return 1;
    auto& settings = platform::Settings::instance();
    // The reports write their work tables: they run on a copy.
    QTemporaryDir copy;
    if (!bench::copyStationDatabase(p.root(), copy.path())) return 1;
    g_station = copy.path();
    settings.setOverride(platform::Settings::kStationFolder, g_station);
    return p.run();
}
