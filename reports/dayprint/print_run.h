// One print run of the print window: for each chosen storehouse in turn its
// stored measurement of the day into the work tables, the matching layout
// printed, a wait, the work tables closed. A storehouse that fails (unknown
// name, no measurement, a builder or printer error, a PDF not written whole)
// is noted with its reason and the run goes on with the next one. Once the
// station's stop has begun no further storehouse starts: those left are noted
// too. The end message names every failure and says "打印完毕" only when all
// printed.
#pragma once

#include <QDate>
#include <QString>
#include <functional>
#include <vector>

#include "core/state/shared_state.h"
#include "core/windows/window_id.h"
#include "reports/layouts/stored_report.h"

namespace reports {

struct RunHouse {
    QString name;
    std::int16_t number = 0;  // 0: the name is no known storehouse
};

struct RunFailure {
    QString name, reason;
};

// Prints the loaded layout for the storehouse; "" when it printed, else why not.
using PrintLayout = std::function<QString(core::windows::WindowId layout, const QString& house)>;

struct RunSteps {
    PrintLayout print;
    std::function<void(int seconds)> wait;  // the pause after a storehouse report
};

std::vector<RunFailure> runDayPrint(core::SharedState& s, StoredReportKind kind,
                                    const std::vector<RunHouse>& houses, const QDate& day,
                                    const RunSteps& steps);

// "打印完毕" when nothing failed; otherwise the storehouses not printed, one
// line each with the reason.
QString runEndMessage(const std::vector<RunFailure>& failures);

}  // namespace reports
