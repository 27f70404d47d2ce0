// The grain records of a storehouse as the records window shows them: the 35
// columns of GrainInfo / GrainInfoHS as box texts, the row table of the
// storehouse, and the three operations 保存 carries out (入仓, 全部出仓 and a
// partial take-out or check). Every operation works on the rows the window
// read, checks all it will write first and writes through the shared grain
// recordsets in one transaction: a refusal stores nothing, and so does a
// failure or a row another program changed since.
#pragma once

#include <QString>
#include <QVariant>
#include <array>
#include <vector>

#include "core/state/shared_state.h"
#include "platform/db/connection.h"
#include "platform/db/recordset.h"

namespace config::grain {

inline constexpr int kGrainColumns = 35;
inline constexpr int kRowTableSize = 50;
using GrainBoxes = std::array<QString, kGrainColumns>;

// Box indices with a meaning of their own.
inline constexpr int kBoxHouseNo = 0, kBoxName = 1, kBoxOut = 2, kBoxCount = 3, kBoxCode = 5,
                     kBoxVariety = 6, kBoxIn = 7, kBoxCheck = 32;

// Out-date texts of an open batch and of the layout editor's placeholder.
inline const QString kOpenOut = QStringLiteral("2158-1-1");
inline const QString kPlaceholderOut = QStringLiteral("2098-1-1");

enum class ColumnKind { Text, Number, Whole, Date };
ColumnKind columnKind(int column);
// The box caption of a column, without its colon ("实库存量").
QString columnCaption(int column);

// A stored value as its box shows it: dates "yyyy-M-d", numbers in their
// shortest decimal text, no value as "".
QString boxText(const QVariant& v);

// The storehouse's GrainInfo rows in the order HouseNo, CheakDate (the
// shared recordset is sorted so, and stays sorted), at most 50. Both grain
// recordsets are read again first, so the window starts from the file's rows.
std::vector<GrainBoxes> loadGrainRows(int house, core::SharedState& s);

// The row the load shows: the last row whose name is not empty and whose
// out-date is the open batch's; 0 when none.
int shownRowAtLoad(const std::vector<GrainBoxes>& rows);

// The storehouse has a batch in store (out-date 2158-01-01); the editor's
// placeholder does not count.
bool hasBatchInStore(db::Connection& c, int house);

// A check is stored as a take-out of the loss typed in (0 for none); a
// take-out proper takes more than 0.
enum class Operation { None = 0, Into = 1, AllOut = 2, TakeOut = 3, Check = 4 };

struct SaveResult {
    bool ok = false;
    QString message;
    int focusBox = -1;  // the box to put the focus on after a refusal
};

// The recordsets the grain rows are read and written through: the session's
// RsGrainInfo and RsGrainInfoHS, on one connection.
struct GrainTables {
    db::Recordset& info;     // GrainInfo
    db::Recordset& current;  // GrainInfoHS
};

// Carries out `op` for the storehouse of box 0 on the rows `t` holds.
// `picked` is the date the date window returned ("yyyy-MM-dd"); for a
// take-out or a check box 3 is the quantity. A box that does not convert, a
// quantity below what the operation allows or more than the stock is refused
// naming its box, and nothing is stored. The storehouse's rows of both tables
// must be in the file as `t` read them: a row another program has changed,
// deleted or added since throws db::DbError (ErrorKind::RowChanged), as does
// any failure of the file; then every table is as it was and both recordsets
// have been read again.
SaveResult saveGrainOperation(const GrainTables& t, Operation op, const GrainBoxes& boxes,
                              const QString& picked);

}  // namespace config::grain
