// The storehouse service: adds, changes and deletes a storehouse with every
// row that belongs to it in the tables of the other subsystems. Each of the
// three is one transaction on the connection it is given: a failure leaves
// no half storehouse behind and comes back with the keeper's words for it
// (db::failureText). Every value is bound, never written into the SQL text.
#pragma once

#include <QString>
#include <vector>

#include "config/storehouse/storehouse_input.h"
#include "core/data/data_session.h"
#include "core/state/shared_state.h"
#include "platform/db/connection.h"

namespace config {

inline const QString kDeletedMessage = QStringLiteral("记录已删除！");

struct ServiceResult {
    bool ok = false;
    int number = 0;           // the storehouse's number
    QString message;          // why it failed
    bool rowChanged = false;  // another program changed the storehouse shown
};

// The lowest positive number no storehouse uses (in BuildInfor or StoreHouse).
int LowestFreeHouseNu(db::Connection& c);
// A storehouse other than `exceptNumber` has this name (trimmed, exact).
bool HouseNameTaken(db::Connection& c, const QString& name, int exceptNumber = 0);
// More than one storehouse is wired to the unit.
bool UnitShared(db::Connection& c, int unit);
// The unit has its CanShuB row.
bool UnitHasParams(db::Connection& c, int unit);
// The storehouse has cable-marker rows.
bool detectCoor(db::Connection& c, int number);

// What a layout file sets beyond the editor's boxes.
struct LayoutOverrides {
    int directionCode = 0;  // the file's code 0 to 3
    int layers = 1;
    std::vector<core::LayoutSplitterRecord> splitters;  // splitter i at [i - 1]
};

// WenSWz cable direction stored for a file's direction code: 0→1, 1→2,
// 2→4, 3→3; 0 for any other code (the default row's 1 stays).
int cableDirectionOfCode(int code);

// A new storehouse under the lowest free number, taken inside the
// transaction. Its plan button goes to 10 × houseTotal + 200 / + 100 twips.
// Refuses a name in use. With `layout`, the cable direction and the
// splitter rows 1 to N follow the file, in the same transaction.
ServiceResult addStorehouse(db::Connection& c, const StorehouseInput& in, int houseTotal,
                            const LayoutOverrides* layout = nullptr);
// The storehouse's BuildInfor row as the file holds it now, every column
// typed as a recordset reads it; empty when there is none. A window keeps
// the row it shows so that a change or delete works on that storehouse only.
QVariantList storehouseRow(db::Connection& c, int number);

// Rewrites the storehouse's BuildInfor row (plan place and number kept),
// carries a new name into StoreHouse, GrainInfo and GrainInfoHS, moves the
// unit's CanShuB row along and gives a silo its markers when it has none.
// With `shown` (the row as the window showed it), a storehouse another
// program has changed or deleted since, or one that took its number, is
// left alone: the message is the keeper's words for a changed row.
ServiceResult changeStorehouse(db::Connection& c, int number, const StorehouseInput& in,
                               const QVariantList& shown = {});
// Removes the storehouse's rows (TestData and Point stay) and its unit's
// CanShuB row when no storehouse is left on that unit. `shown` as above.
ServiceResult deleteStorehouse(db::Connection& c, int number, const QVariantList& shown = {});

// Reads the shared recordsets of the tables the service writes again, so
// lookups and plan windows see a change at once. RsTestData is left alone.
void requeryStorehouseTables(core::DataSession& s);

}  // namespace config
