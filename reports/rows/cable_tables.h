// The value tables of the storehouse and cable reports:
// - the cable temperature table (WenDuTable): one row per cable, numbered in
//   the walk of the storehouse's cable orientation, layers 1 to 4, marked;
// - the layer table of a flat storehouse (KuW + FengRTable): one row per line
//   of cables and layer, the line's readings spread along the length, marked;
// - the cable table of a silo (KuW + FengRTable): one row per cable, its
//   readings spread by layer.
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

// WenDuTable rows: HouseName, DianLanNo, WenD1 to WenD4.
std::vector<QVariantList> temperatureRows(const QString& houseName, const core::Readings& readings,
                                          const ReportGrid& grid, int orientation);

// The value column (from 1) of spread position r (from 1) of n positions.
int spreadColumn(int n, int r);

// A flat storehouse line's row label: letter of line i, "-", layer k, "层".
QString lineLabel(int line, int layer);

struct ValueTable {
    std::vector<QVariantList> keyRows;    // KuW: HouseName, KuWH
    std::vector<QVariantList> valueRows;  // FengRTable: KuWH, KuL1 to KuL17, Kuw
};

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
