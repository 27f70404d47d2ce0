// The monthly summary report: one grid row per storehouse of the depot with
// the four layers' highest, average and lowest temperature, the air values,
// moisture, operator, variety and quantity of its first measurement on the
// chosen day, and the A4-landscape document around the grid.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>

#include "core/state/shared_state.h"
#include "print/engine/grid_model.h"
#include "print/engine/page.h"

namespace reports {

inline constexpr int kSummaryColumns = 20;

// The date the three boxes of the date window name: the texts joined by "-"
// (printed unchanged) and the day they read as; none when they read as no
// day (a typed "13" as month, "31" in April, letters...).
struct SummaryDate {
    QString text;
    QDate day;
};
std::optional<SummaryDate> summaryDateOf(const QString& year, const QString& month,
                                         const QString& day);

// The date window's year list: "2006" to "2056".
QStringList summaryYears();

// The grid: the caption row and one row per BuildInfor row in the shared
// recordset's order, filled from the report tables for `day` (they are
// opened, filled and closed here; ReportDate is set). A storehouse without
// a measurement that day, or with a name StoreHouse does not know (told
// once), keeps only its name; so does one whose number or grid breaks its
// rule (all such told in one message at the end).
print::GridModel summaryGrid(core::SharedState& s, const QDate& day);

// The document: A4 landscape, margins 400/400/2500, the title block, the
// date line and the grid.
print::Document summaryDocument(const print::GridModel& grid, const QString& depotName,
                                const QString& dateText, const QDateTime& built);

}  // namespace reports
