// The six report layouts and the data they run over:
// - DataRC3, DataRC4: cable temperatures (LiangQTable → WenDuTable by HouseName);
// - DataRlen10, DataRlen13, DataRlen16: the layer or cable value tables
//   (LiangQTable → KuW by HouseName → FengRTable by KuWH);
// - DataRnew: the management information of every storehouse
//   (StoreHouse → GrainInfoHS by HouseNo).
// Child rows come in the order they were stored.
#pragma once

#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

#include "core/state/shared_state.h"
#include "core/windows/window_id.h"
#include "print/engine/band_layout.h"
#include "print/engine/page.h"
#include "print/engine/row_tree.h"

namespace reports {

using core::windows::WindowId;

// The report layouts in the order of WindowId.
inline constexpr WindowId kReportLayouts[] = {WindowId::DataRnew,   WindowId::DataRlen10,
                                              WindowId::DataRlen13, WindowId::DataRlen16,
                                              WindowId::DataRC3,    WindowId::DataRC4};

QString layoutName(WindowId id);  // "DataRC3" ...; "" for a window that is no layout
std::optional<WindowId> layoutByName(const QString& name);

// The layouts themselves. DataRnew's Label16 takes `depotName`.
print::BandedLayout makeLayout(WindowId id, const QString& depotName = QString());

// The rows of one query as DataRows.
std::vector<print::DataRow> queryRows(db::Connection& conn, const QString& sql);

// The rows of the layout's command, from `conn` as it stands.
std::vector<print::DataRow> command3Rows(db::Connection& conn);
std::vector<print::DataRow> command4Rows(db::Connection& conn);
std::vector<print::DataRow> command6Rows(db::Connection& conn);
std::vector<print::DataRow> layoutRows(WindowId id, db::Connection& conn);

// The depot name DataRnew shows: StoreName of the row RsStoreName stands on
// (the first row when it stands on none).
QString managementDepotName(core::SharedState& s);

// Why DataRnew cannot print the storehouses `conn` holds: the first value of
// a StoreHouse row it prints outside the rule of 仓房信息's box (a number, a
// length, width or height not above 0, a capacity below 0, …), two
// storehouses under one number, or a grain record of GrainInfoHS whose
// number names no storehouse (its lot would be left out) or whose figure
// breaks the records window's rule, naming the storehouse, the column and
// the value as stored; empty when every value is within.
QString managementRefusal(db::Connection& conn);

// Loads a layout: its command run against the work tables as they stand now
// (through the report session while one is open, else the report connection
// while one is open, else the main one), laid out and filled in. DataRnew
// over a value managementRefusal names throws db::DbError with its words.
print::Document loadLayout(WindowId id, core::SharedState& s, const QString& depotName,
                           const QDateTime& now = QDateTime::currentDateTime());

}  // namespace reports
