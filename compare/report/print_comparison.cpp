#include "compare/report/print_comparison.h"

#include "compare/pick/difference_set.h"
#include "print/engine/paginate.h"
#include "reports/rows/report_figures.h"
#include "reports/session/report_session.h"

namespace compare {

int PositionsPerLine(const core::SharedState& s) {
    return s.CurHouseKind == 0 ? s.RowCount : s.LayerCount;
}

PreparedReport PrepareComparisonReport(core::SharedState& s, CompareState& c,
                                       const ReportHeader& header, const QDateTime& now) {
    EndComparison(s, c);
    PreparedReport out;
    const auto design = DesignFor(PositionsPerLine(s));
    if (!design) {
        out.message = kTooManyPositionsText;
        return out;
    }
    out.message = reports::GridRefusal(
        s.CurHouseName, {s.RowCount, s.ColCount, s.LayerCount, s.CurHouseKind == 0 ? 0 : 1});
    if (!out.message.isEmpty()) return out;
    try {
        reports::OpenReportTables(s);
        SizeComparisonSets(s);
        const ComparisonRows rows =
            s.CurHouseKind == 0 ? GetWCompRows(s, header) : GetComPTRows(s, header);
        WriteComparisonRows(s, rows);
        s.CompareMode = false;
        out.doc = reports::render(MakeComparisonLayout(*design),
                                  CmdJcsjRows(*reports::ReportSession(s).conn), now);
        out.design = design;
    } catch (const db::DbError& e) {
        reports::CloseReportTables(s);
        out.message = e.message();
    }
    return out;
}

}  // namespace compare
