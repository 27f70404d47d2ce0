// The print window's road for one storehouse: its stored measurement of a
// day into the work tables, and the layout that prints them.
#pragma once

#include <QDate>
#include <QString>
#include <optional>

#include "core/state/shared_state.h"
#include "core/windows/window_id.h"

namespace reports {

enum class StoredReportKind { Storehouse, Cable };

struct StoredReport {
    std::optional<core::windows::WindowId> layout;  // none when nothing can be printed
    QString reason;                                 // why not
};

// Refuses a storehouse whose number StoreHouse and BuildInfor do not agree
// on, or (the cable report) whose cable direction breaks its rule, naming
// the column and the value. Loads the storehouse's grid, opens the report
// tables (the caller closes them after printing) and fills them from the
// storehouse's earliest
// measurement on `day`: the layer table of a flat storehouse or the cable
// table of any other kind for the storehouse report, the cable temperature
// table for the cable report. The layout follows the choice rule: storehouse
// reports by RowCount (flat) or LayerCount (other kinds), cable reports
// DataRC3 for three layers, else DataRC4.
StoredReport fillStoredReport(core::SharedState& s, StoredReportKind kind, std::int16_t houseNo,
                              const QDate& day);

// The storehouse's number by its name through StoreHouse; 0 when unknown.
std::int16_t storehouseNumber(core::SharedState& s, const QString& name);

}  // namespace reports
