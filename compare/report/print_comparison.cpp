/*
 * Runs a comparison report from ending the comparison up to a rendered document, returning either
 * the document with its design or a message. Every refusal check (the grid, the positions per
 * line, the stored points, the air values) runs before OpenReportTables, so a refusal writes
 * nothing. After those checks the sets are sized, the rows are built from DiffTemps and written,
 * CompareMode is cleared, and the document is rendered from the tables just written. Only
 * db::DbError is caught.
 */
#include "compare/report/print_comparison.h"

#include "compare/pick/difference_set.h"
#include "core/lookups/lookup_support.h"
#include "core/values/unit_type.h"
#include "platform/db/db_failure.h"
#include "print/engine/paginate.h"
#include "reports/rows/report_figures.h"
#include "reports/session/ambient_diffs.h"
#include "reports/session/report_session.h"

namespace compare {

int positionsPerLine(const core::SharedState& s) {
    // CurHouseKind 0 is the flat storehouse, which prints RowCount positions per line; any other
    // kind prints LayerCount.
    return s.CurHouseKind == 0 ? s.RowCount : s.LayerCount;
}

PreparedReport prepareComparisonReport(core::SharedState& s, CompareState& c,
                                       const ReportHeader& header, const QDateTime& now) {
    // This runs first, so every return path below has already ended the comparison.
    endComparison(s, c);
    PreparedReport out;
    out.message = reports::gridRefusal(
        s, s.CurHouseName, {s.RowCount, s.ColCount, s.LayerCount, s.CurHouseKind == 0 ? 0 : 1});
    if (!out.message.isEmpty()) return out;
    const auto design = designFor(positionsPerLine(s));
    if (!design) {
        out.message = kTooManyPositionsText;
        return out;
    }
    // The sets hold no readings when the unit type gives none: never a table of 0.0.
    if (const auto points = core::values::storedPoints(s); !points.ok()) {
        out.message = points.refusal + QStringLiteral("，不能生成报表。");
        return out;
    }
    try {
        if (const QString wrong =
                reports::airValuesRefusal(*core::detail::sharedConnection(s), s.CurHouseNo,
                                          s.CurHouseName, {s.CompareTime1, s.CompareTime2});
            !wrong.isEmpty()) {
            out.message = wrong + QStringLiteral("，不能生成报表。");
            return out;
        }
        reports::OpenReportTables(s);
        // The sets are sized after the tables are open and before the row builders read DiffTemps.
        sizeComparisonSets(s);
        const ComparisonRows rows =
            s.CurHouseKind == 0 ? getWCompRows(s, header) : getComPTRows(s, header);
        writeComparisonRows(s, rows);
        // Reached only after the rows are written, so a database failure above leaves CompareMode
        // unchanged.
        s.CompareMode = false;
        out.doc = print::render(makeComparisonLayout(*design),
                                cmdJcsjRows(*reports::reportSession(s).conn), now);
        out.design = design;
    } catch (const db::DbError& e) {
        // Closes the session only on failure; on success it stays open for the caller.
        reports::CloseReportTables(s);
        out.message = db::failureText(e);
        out.dbFailure = true;
    }
    return out;
}

}  // namespace compare
