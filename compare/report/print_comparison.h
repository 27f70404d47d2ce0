// PrintWC up to the showing of the report: the report session opened (with
// the air-value differences), the comparison's rows written, CompareMode
// back to 0 and the design chosen by the positions per line laid out. The
// caller shows the pages (modal or modeless by the design) and then closes
// the report session; PrintWC needs no difference window.
#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

#include "compare/report/comparison_layouts.h"
#include "compare/report/comparison_rows.h"
#include "compare/state/compare_state.h"
#include "core/state/shared_state.h"
#include "print/engine/page.h"

namespace compare {

inline const QString kTooManyPositionsText = QStringLiteral("每行测点超过16个，温差报表无法打印！");

struct PreparedReport {
    std::optional<ComparisonDesign> design;  // none: show `message`, no report
    QString message;
    bool dbFailure = false;  // the message is the database's (a lock, damage), not the report's
    print::Document doc;
};

// N: RowCount for a flat storehouse, LayerCount for a silo.
int positionsPerLine(const core::SharedState& s);

// Every path ends the comparison (PointTemps holds the shown readings
// again). A grid beyond the reading arrays is refused (the message names
// the storehouse) before anything is written. A database failure closes the report session, leaves
// CompareMode as it was and comes back as the message. On success the report session is still open.
PreparedReport prepareComparisonReport(core::SharedState& s, CompareState& c,
                                       const ReportHeader& header,
                                       const QDateTime& now = QDateTime::currentDateTime());

}  // namespace compare
