// The value tables of the storehouse and cable reports:
// - the cable temperature table (WenDuTable): one row per cable, numbered in
//   the walk of the storehouse's cable orientation, layers 1 to 4, marked;
// - the layer table of a flat storehouse (KuW + FengRTable): one row per line
//   of cables and layer, the line's readings spread along the length, marked;
// - the cable table of a silo (KuW + FengRTable): one row per cable, its
//   readings spread by layer.
// What a row's columns cannot hold (a cable's layers past the fourth, a
// line's positions past the sixteenth) goes on in rows of its own right
// under it, in the same columns, labelled with the layers or positions they
// hold: every reading of the grid is printed.
#pragma once

#include <QPoint>
#include <QString>
#include <QVariantList>
#include <vector>

#include "core/state/shared_state.h"
#include "reports/rows/grain_report_row.h"
#include "reports/rows/report_figures.h"

namespace reports {

// The cables as (cable row, cable), both from 1, in numbering order for the
// orientation; orientations outside 1 to 4 walk as 1.
std::vector<QPoint> cableWalk(int cableRows, int cables, int orientation);

// WenDuTable rows: HouseName, DianLanNo, WenD1 to WenD4; a cable of more
// than four layers goes on in a row labelled "1（5-8层）", "1（9层）".
std::vector<QVariantList> temperatureRows(const QString& houseName, const core::Readings& readings,
                                          const ReportGrid& grid, int orientation);

// The value column (from 1) of spread position r (from 1) of n positions.
int spreadColumn(int n, int r);

// The value columns the widest storehouse layout prints (DataRlen16).
inline constexpr int kPrintedValueColumns = 16;

// Where spread position r (from 1) of n lands: `row` 0 is the line's own row,
// by spreadColumn; a line of more than 16 positions holds positions 1 to 16
// in columns 1 to 16 and goes on in continuation rows, 17 to 32 in row 1's
// columns 1 to 16, and so on.
struct SpreadPlace {
    int row = 0;
    int column = 0;
};
SpreadPlace spreadPlace(int n, int r);
// The rows a line of n positions takes: 1 up to 16 positions.
int spreadRows(int n);
// The label of continuation row `row` (from 1) of a line of n positions:
// the line's label and the positions it holds, "A-1层 17-25", "第1根 17".
QString continuationLabel(const QString& label, int n, int row);

// A flat storehouse line's row label: letter of line i, "-", layer k, "层".
QString lineLabel(int line, int layer);

struct ValueTable {
    std::vector<QVariantList> keyRows;    // KuW: HouseName, KuWH
    std::vector<QVariantList> valueRows;  // FengRTable: KuWH, KuL1 to KuL17, Kuw
};

// Each line's row is followed by its continuation rows (see spreadPlace),
// which carry the same KuWH.
ValueTable layerTableRows(const QString& houseName, const core::Readings& readings,
                          const ReportGrid& grid);
ValueTable cableTableRows(const QString& houseName, const core::Readings& readings,
                          const ReportGrid& grid);

// The builders on the open report session. source −1: the shown measurement
// (PointTemps, CurHouseName); any other: the stored one of ReportHouseNo on
// ReportDate, whose LiangQTable row comes first. Without that measurement,
// or for a grid beyond the reading arrays (gridRefusal), nothing is written
// and the outcome says why.
BuildOutcome FillTemperatureTable(core::SharedState& s, int source);
BuildOutcome FillLayerTable(core::SharedState& s, int source);
BuildOutcome FillCableTable(core::SharedState& s);

}  // namespace reports
