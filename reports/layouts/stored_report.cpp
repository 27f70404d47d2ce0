/*
 * Turns one storehouse's stored measurement of a day into filled report tables and picks the
 * layout that prints them, or returns a reason and no layout. It refuses on a number or
 * cable-direction problem, then loads the grid, records number and date in the shared state, opens
 * the tables and runs one filler; the layout choice then reads the counts held in that state.
 */
#include "reports/layouts/stored_report.h"

#include "core/lookups/house_lookups.h"
#include "core/lookups/lookup_support.h"
#include "core/mainmenu/report_choice.h"
#include "reports/rows/cable_tables.h"
#include "reports/session/report_session.h"

namespace reports {

namespace {
// Appended to each refusal from the number and cable checks; a filler's own reason is passed on
// without it.
const QString kNotPrinted = QStringLiteral("，不能生成报表。");
}  // namespace

std::int16_t storehouseNumber(core::SharedState& s, const QString& name) {
    // Without a main connection every name gets 0, the same answer as an unknown name.
    if (!s.data.MainDataEnv || !s.data.MainDataEnv->conn) return 0;
    const QVariant v = s.data.MainDataEnv->conn->scalar(
        QStringLiteral("select HouseNo from StoreHouse where HouseName = ? order by rowid limit 1"),
        {name});
    // A number no storehouse may have names none: never rounded to another's.
    const auto n = core::detail::wholeOf(v);
    // A whole number outside the 16-bit range also gives 0 instead of wrapping: 40000 would
    // otherwise become -25536.
    return static_cast<std::int16_t>(n && *n >= -32768 && *n <= 32767 ? *n : 0);
}

StoredReport fillStoredReport(core::SharedState& s, StoredReportKind kind, std::int16_t houseNo,
                              const QDate& day) {
    const QString name = core::HouseNameOf(houseNo, s);
    // A storehouse whose number the two tables do not agree on would be
    // printed with another's readings, or as "no data": it is refused.
    if (const QString wrong = core::houseNumberProblem(name, s); !wrong.isEmpty())
        return {std::nullopt, wrong + kNotPrinted};
    if (kind == StoredReportKind::Cable)
        if (const QString wrong = core::cableDirectionProblem(houseNo, name, s); !wrong.isEmpty())
            return {std::nullopt, wrong + kNotPrinted};
    core::LoadHouseGeometry(name, s);
    const int houseKind = core::HouseKindOf(houseNo, s);
    s.ReportHouseNo = houseNo;
    s.ReportDate = day.toString(QStringLiteral("yyyy年MM月dd日"));
    OpenReportTables(s);
    BuildOutcome out;
    if (kind == StoredReportKind::Cable)
        out = FillTemperatureTable(s, 0);
    else if (houseKind == 0)
        out = FillLayerTable(s, 0);
    else
        out = FillCableTable(s);
    if (!out) return {std::nullopt, out.reason};
    if (kind == StoredReportKind::Cable) return {core::mainwin::cableReportFor(s.LayerCount), {}};
    // A flat storehouse (kind 0) picks its layout by RowCount, any other kind by LayerCount.
    return {core::mainwin::storehouseReportFor(houseKind == 0 ? s.RowCount : s.LayerCount), {}};
}

}  // namespace reports
