// The storehouse service: adds, changes and deletes a storehouse with every
// row that belongs to it in the tables of the other subsystems. Each of the
// three is one transaction on the connection it is given: a failure leaves
// no half storehouse behind and comes back with the keeper's words for it
// (db::failureText). Every value is bound, never written into the SQL text.
#pragma once

#include <QString>
#include <map>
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
    bool dbFailure = false;   // the message is the database's refusal of the write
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
// Refuses a name in use, a 12th storehouse on its unit and a depot that
// holds core::kMaxStorehouses already (no round decodes more, no
// configuration restore takes more). With `layout`, the cable direction and the
// splitter rows 1 to N follow the file, in the same transaction.
ServiceResult addStorehouse(db::Connection& c, const StorehouseInput& in, int houseTotal,
                            const LayoutOverrides* layout = nullptr);
// The storehouse's BuildInfor row as the file holds it now, every column
// typed as a recordset reads it; empty when there is none.
QVariantList storehouseRow(db::Connection& c, int number);

// A storehouse as a window read it when it showed it: the BuildInfor row the
// window shows, and the storehouse's rows in every other table a change or a
// deletion rewrites or removes (BuildType, StoreHouse, GrainInfo,
// GrainInfoHS, BaoJinSZ, WenSWz, TFCon, Coordinate, and its unit's CanShuB
// row), each table's rows in file order. So a change or delete works on the
// rows the keeper decided on, not on what another program left there since.
struct ShownStorehouse {
    bool shown = false;                      // false: a caller that shows nothing; no comparison
    QVariantList buildInfor;                 // empty when there was none
    std::map<QString, QList<db::Row>> rows;  // by table; a table missing here was not read
};

// The storehouse `number` with `buildInfor` as the window shows it (read from
// the file when empty) and its other rows as the file holds them now.
// Throws db::DbError when the file cannot be read.
ShownStorehouse readShownStorehouse(db::Connection& c, int number, QVariantList buildInfor = {});

// Rewrites the storehouse's BuildInfor row (plan place and number kept),
// refusing a move to a unit that carries core::kMaxStorehousesPerUnit already,
// carries a new name into StoreHouse, GrainInfo and GrainInfoHS, moves the
// unit's CanShuB row along and gives a silo its markers when it has none.
// With `shown`, the change goes ahead only while every row it rewrites or
// deletes is as shown: a storehouse another program has changed or deleted
// since (its BuildInfor or StoreHouse row, a grain row, the parameters of
// the unit it leaves), or one that took its number, is left alone, and the
// message is the keeper's words for a changed row.
ServiceResult changeStorehouse(db::Connection& c, int number, const StorehouseInput& in,
                               const ShownStorehouse& shown = {});
// Removes the storehouse's rows (TestData and Point stay) and its unit's
// CanShuB row when no storehouse is left on that unit. With `shown`, only
// while every row it removes is as shown, as above.
ServiceResult deleteStorehouse(db::Connection& c, int number, const ShownStorehouse& shown = {});

// Reads the shared recordsets of the tables the service writes again, so
// lookups and plan windows see a change at once. RsTestData is left alone.
void requeryStorehouseTables(core::DataSession& s);

}  // namespace config
