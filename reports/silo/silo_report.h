// The silo report of the shown silo measurement: the point table (one row
// per cable, one column per layer, the layer means below), the caption bar,
// the 4 × 10 summary of air values, grain temperatures and grain record, and
// the A4-portrait document with its heading. Widget-free; the window shows
// the document.
#pragma once

#include <QSize>
#include <QString>
#include <array>

#include "core/state/shared_state.h"
#include "print/engine/grid_model.h"
#include "print/engine/page.h"
#include "reports/silo/silo_labels.h"

namespace reports {

// "2008年03月05日 08:07:09" → "2008-3-5 8:07:09": month, day and hour
// without leading zeros. "" when the text is no measurement time.
QString siloKeyText(const QString& chosenTestTime);

// The working values of the report, each empty until its row is found.
struct SiloValues {
    std::array<QString, 4> air;  // in-store, outside temperature; in-store, outside humidity
    QString moisture, weather, operatorName;
    // GrainInfoHS: quantity, keeper, variety, intake moisture, impurity,
    // imperfect kernels, origin, gluten, test weight, germination, yellowed.
    QString quantity, keeper, variety, intakeMoisture, impurity, faulty, origin, gluten, testWeight,
        germination, yellowed;
};

// The measurement row of CurHouseNo at ChosenTestTime (to the second; the
// last such row wins) and the first GrainInfoHS row of CurHouseNo in the
// shared recordset's order.
SiloValues readSiloValues(core::SharedState& s);

// A reading cell: "无效" or r / 10 with one decimal, then "#" when it equals
// the lowest label, then "*" when it (as it now stands) equals the highest.
QString siloCellText(int tenths, const SiloLabels& labels);

print::GridModel siloPointTable(const core::Readings& readings, int cables, int layers,
                                const SiloLabels& labels);
print::GridModel siloCaptionBar();
print::GridModel siloSummary(const SiloValues& v, const SiloLabels& labels);

// Three line breaks, the title line, two line breaks, weather and time.
QString siloHeading(const QString& title, const QString& weather, const QString& chosenTestTime);
// The title line: 23 blanks, the title, "仓房数据报表".
QString siloHeadingLine(const QString& title);
// The title of the depot `depot` and the silo `silo` for a title line in
// `font` on a line of `line` twips: both names whole where the line holds
// them (made smaller, as the page does, down to its smallest size); else the
// depot's name cut short with "…", so the silo's own name is printed whole.
QString fittedSiloTitle(const QString& depot, const QString& silo, const print::FontSpec& font,
                        QSize line);

// The whole report of the shown silo measurement. A point table wider than
// the paper between its margins goes on below in blocks of layers (17 and
// more layers: 16 to a block), each with the cables' captions, so every
// reading is on the pages. A grid beyond the reading arrays throws
// db::DbError with the keeper's message (gridRefusal).
print::Document siloDocument(core::SharedState& s, const SiloLabels& labels);

}  // namespace reports
