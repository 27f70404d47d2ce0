#include "reports/dayprint/print_run.h"

#include <exception>

#include "core/lookups/house_lookups.h"
#include "core/state/shown_measurement.h"
#include "platform/db/connection.h"
#include "platform/db/db_failure.h"
#include "platform/stop_begun.h"
#include "reports/session/report_session.h"

namespace reports {

namespace {

// One storehouse; "" when it printed.
QString printOne(core::SharedState& s, StoredReportKind kind, const RunHouse& h, const QDate& day,
                 const RunSteps& steps) {
    if (h.number == 0) return QStringLiteral("仓房基本表中没有此仓");
    s.ReportHouseNo = h.number;
    s.CurHouseKind = core::HouseKindOf(h.number, s);
    const StoredReport r = fillStoredReport(s, kind, h.number, day);
    if (!r.layout) return r.reason.isEmpty() ? QStringLiteral("没有测量数据") : r.reason;
    const QString printed = steps.print ? steps.print(*r.layout, h.name) : QString();
    if (!printed.isEmpty()) return printed;
    if (kind == StoredReportKind::Storehouse && steps.wait) steps.wait(3);
    return {};
}

}  // namespace

std::vector<RunFailure> runDayPrint(core::SharedState& s, StoredReportKind kind,
                                    const std::vector<RunHouse>& houses, const QDate& day,
                                    const RunSteps& steps) {
    std::vector<RunFailure> failures;
    // Each storehouse loads its own grid; the shown one's comes back at the end.
    const core::BorrowedSelection kept(s);
    for (const RunHouse& h : houses) {
        // Once the station's stop has begun no next storehouse starts (its
        // pause returns at once then); those left are named, not printed.
        if (platform::stopBegun()) {
            failures.push_back({h.name, QStringLiteral("程序退出")});
            continue;
        }
        QString reason;
        try {
            reason = printOne(s, kind, h, day, steps);
        } catch (const std::exception& e) {
            reason = db::causeText(e);
        }
        try {
            CloseReportTables(s);
        } catch (const std::exception&) {
            // The session is gone either way; the next storehouse opens a new one.
        }
        if (!reason.isEmpty()) failures.push_back({h.name, reason});
    }
    return failures;
}

QString runEndMessage(const std::vector<RunFailure>& failures) {
    if (failures.empty()) return QStringLiteral("打印完毕");
    QString text = QStringLiteral("下列仓没有打印：");
    for (const RunFailure& f : failures) text += QStringLiteral("\n%1：%2").arg(f.name, f.reason);
    return text;
}

}  // namespace reports
