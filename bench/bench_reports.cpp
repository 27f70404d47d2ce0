// Reports on the large station (50 storehouses, ten years of daily
// measurements; see big_station.h):
// - ShownStorehouseReport: the main window's storehouse report of the shown
//   measurement, from the click (work tables opened and filled) to the first
//   page painted;
// - HistoryRow: the history builder's LiangQTable row of one storehouse and day;
// - ManagementReport: DataRnew over every storehouse, laid out, first page painted.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdio>

#include "bench/big_station.h"
#include "core/data/data_session.h"
#include "core/lookups/house_lookups.h"
#include "core/state/settings_copy.h"
#include "core/data/temperature_blob.h"
#include "platform/settings.h"
#include "reports/engine/page_painter.h"
#include "reports/layouts/report_layouts.h"
#include "reports/rows/cable_tables.h"
#include "reports/rows/grain_report_row.h"
#include "reports/session/report_session.h"

namespace {

using core::windows::WindowId;

QString g_station;

core::SharedState& openStation() {
    core::resetShared();
    core::SharedState& s = core::shared();
    core::OpenDatabase(s.data, g_station, platform::Settings::instance().databaseKey());
    core::CopySettings(s);
    return s;
}

// The latest day that holds measurements.
QDate lastDay(core::SharedState& s) {
    return db::fromDbDate(s.data.MainDataEnv->conn->scalar(
                              QStringLiteral("select max(TestDate) from TestData")))
        .date();
}

void paintFirstPage(const reports::Document& doc) {
    QImage page(827, 1169, QImage::Format_RGB32);  // A4 at 100 dpi
    page.fill(Qt::white);
    QPainter p(&page);
    reports::paintPage(p, doc.pages.front(), 100);
}

void BM_ShownStorehouseReport(benchmark::State& state) {
    core::SharedState& s = openStation();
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
        core::ReadTemperatureBlob(row.first().value(1).toByteArray(), s.UnitPoints);
    for (size_t i = 0; i < readings.size() && i < s.PointTemps.size(); ++i)
        s.PointTemps[i] = readings[i];
    reports::ValueCaptions cws;
    for (auto& c : cws) c = QStringLiteral("20.0");
    for (auto _ : state) {
        reports::OpenReportTables(s);
        reports::FillLayerTable(s, -1);
        reports::FillGrainReportFromScreen(s, cws);
        const reports::Document doc = reports::LoadLayout(WindowId::DataRlen16, s, {});
        paintFirstPage(doc);
        reports::CloseReportTables(s);
    }
    core::resetShared();
}
BENCHMARK(BM_ShownStorehouseReport)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_HistoryRow(benchmark::State& state) {
    core::SharedState& s = openStation();
    const QDate day = lastDay(s);
    reports::OpenReportTables(s);
    int house = 0;
    for (auto _ : state) {
        house = house % 50 + 1;
        state.PauseTiming();
        s.ReportHouseNo = static_cast<std::int16_t>(house);
        s.ReportDate = day.addDays(-house * 37).toString(QStringLiteral("yyyy年MM月dd日"));
        core::LoadHouseGeometry(core::HouseNameOf(s.ReportHouseNo, s), s);
        state.ResumeTiming();
        if (!reports::FillGrainReportFromHistory(s)) state.SkipWithError("no measurement");
    }
    reports::CloseReportTables(s);
    core::resetShared();
}
BENCHMARK(BM_HistoryRow)->Unit(benchmark::kMillisecond)->Iterations(100);

void BM_ManagementReport(benchmark::State& state) {
    core::SharedState& s = openStation();
    const QString depot = reports::ManagementDepotName(s);
    int pages = 0;
    for (auto _ : state) {
        const reports::Document doc = reports::LoadLayout(WindowId::DataRnew, s, depot);
        paintFirstPage(doc);
        pages = static_cast<int>(doc.pages.size());
    }
    state.counters["pages"] = pages;
    core::resetShared();
}
BENCHMARK(BM_ManagementReport)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    const QString root = bench::stationRoot();
    if (!bench::ensureStation(root)) return 1;
    auto& settings = platform::Settings::instance();
    settings.load(root + "/orva.ini");
    g_station = settings.stationFolder();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
