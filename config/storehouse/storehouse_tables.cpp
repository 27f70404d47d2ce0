/*
 * Adds, changes and deletes a storehouse across BuildInfor and its per-number tables. Each does
 * its work in one transaction and reports failure as a ServiceResult instead of throwing. Before
 * writing, change and delete compare the database with the rows the window read (a ShownStorehouse
 * from readShownStorehouse) and throw a row-changed error when they differ. CanShuB parameters
 * belong to a unit shared by its storehouses: they are added when a unit gets its first storehouse
 * and removed when its last one leaves. requeryStorehouseTables refreshes the shared recordsets
 * after a write.
 */
#include "config/storehouse/storehouse_tables.h"

#include <set>

#include "config/storehouse/default_rows.h"
#include "core/data/delivered_rows.h"
#include "core/data/station_limits.h"
#include "platform/db/db_failure.h"
#include "platform/db/row_identity.h"
#include "platform/db/sql_names.h"

namespace config {

namespace {

using core::insertRow;

bool any(db::Connection& c, const QString& sql, const QVariantList& params) {
    // A valid scalar result is taken to mean at least one row matched.
    return c.scalar(sql, params).isValid();
}

int unitOf(db::Connection& c, int number, int* kind) {
    const auto rows = c.query(
        QStringLiteral("SELECT FenjiNo, HouseKind FROM BuildInfor WHERE HouseNu = ? LIMIT 1"),
        {number});
    // Gives 0 and leaves *kind untouched when no row has the number. A stored unit of 0 also gives
    // 0, so changeStorehouse tells the two cases apart with a second query.
    if (rows.isEmpty()) return 0;
    if (kind) *kind = rows[0].value(1).toInt();
    return rows[0].value(0).toInt();
}

bool othersOnUnit(db::Connection& c, int unit, int number) {
    return any(c, QStringLiteral("SELECT 1 FROM BuildInfor WHERE FenjiNo = ? AND HouseNu <> ?"),
               {unit, number});
}

// A unit's data is decoded into at most kMaxStorehousesPerUnit storehouses,
// and a configuration backup carries no more back: a storehouse beyond either
// limit could be measured by no round, and the depot's own 配置备份 would be
// refused by 配置恢复. `number` is the storehouse that moves to `unit`, 0 for
// a new one. Empty when there is room.
QString roomRefusal(db::Connection& c, int unit, int number) {
    // Only a new storehouse adds to the total; one that is moving is already counted.
    if (number == 0) {
        const int all = c.scalar(QStringLiteral("SELECT COUNT(*) FROM BuildInfor")).toInt();
        if (all >= core::kMaxStorehouses)
            return QStringLiteral("测温系统已有%1个仓房，最多%2个仓房，不能再添加仓房")
                .arg(all)
                .arg(core::kMaxStorehouses);
    }
    // The moving storehouse is not counted on its target unit. Rows with a NULL HouseNu are still
    // counted, because `HouseNu <> ?` alone would drop them in SQL. A new storehouse passes number
    // 0, so every row on the unit counts.
    const int onUnit =
        c.scalar(QStringLiteral("SELECT COUNT(*) FROM BuildInfor WHERE FenjiNo = ? AND "
                                "(HouseNu IS NULL OR HouseNu <> ?)"),
                 {unit, number})
            .toInt();
    if (onUnit >= core::kMaxStorehousesPerUnit)
        return QStringLiteral("分机%1已带%2个仓房，一个分机最多带%3个仓房，请选择其他分机")
            .arg(unit)
            .arg(onUnit)
            .arg(core::kMaxStorehousesPerUnit);
    return {};
}

ServiceResult refused(const QString& message) {
    ServiceResult r;
    r.message = message;
    return r;
}

void addCoordinateRows(db::Connection& c, int number) {
    for (int i = 0; i < defaults::kCoordinateRows; ++i)
        insertRow(c, QStringLiteral("Coordinate"), defaults::coordinateRow(number, i));
}

void addUnitParams(db::Connection& c, int unit) {
    insertRow(c, QStringLiteral("CanShuB"), defaults::unitParamsRow(unit));
}

void deleteUnitParams(db::Connection& c, int unit) {
    c.exec(QStringLiteral("DELETE FROM CanShuB WHERE FenJi = ?"), {unit});
}

// BuildInfor columns the editor writes, by name (they are the same on add
// and change, bar the plan place and the number).
QVariantList buildInforEditable(const StorehouseInput& in) {
    // The order matches kEditableSet's placeholders. changeStorehouse appends the number for the
    // WHERE clause, and addStorehouse splices in the plan place and the number.
    return {in.name,      in.unit,      in.splitters,    in.length,
            in.width,     in.height,    in.splitterKind, in.kind,
            in.spares[0], in.spares[1], in.spares[2],    in.spares[3],
            in.spares[4], in.waiWS,     in.neiWS,        in.correctOn ? 1 : 0,
            in.correction};
}

const QString kEditableSet = QStringLiteral(
    "HouseNo = ?, FenjiNo = ?, FxqCount = ?, BudianLong = ?, BudianWidth = ?, BudianHeigh = ?, "
    "SplitterKind = ?, HouseKind = ?, Spare1 = ?, Spare2 = ?, Spare3 = ?, Spare4 = ?, "
    "Spare5 = ?, WaiWS = ?, NeiWS = ?, TempCorrect = ?, TempCorrection = ?");

ServiceResult failed(const QString& notDone, const std::exception& e) {
    ServiceResult r;
    r.message = db::failureText(notDone, e);
    r.dbFailure = true;
    // Only a DbError can carry RowChanged. Any other exception still sets dbFailure but leaves
    // rowChanged false.
    const auto* dbe = dynamic_cast<const db::DbError*>(&e);
    r.rowChanged = dbe && dbe->kind() == db::ErrorKind::RowChanged;
    return r;
}

// The tables under the storehouse's number that a change or a deletion
// rewrites or removes; CanShuB is keyed by the unit instead.
const char* const kNumberedTables[] = {"BuildType", "StoreHouse", "GrainInfo", "GrainInfoHS",
                                       "BaoJinSZ",  "WenSWz",     "TFCon",     "Coordinate"};
const QString kUnitParams = QStringLiteral("CanShuB");

QList<db::Row> rowsOf(db::Connection& c, const QString& table, const QVariant& key) {
    // CanShuB is keyed by unit in column FenJi; every other table is keyed by HouseNo.
    const QString column =
        table == kUnitParams ? QStringLiteral("FenJi") : QStringLiteral("HouseNo");
    // The names are quoted as identifiers and the key is bound. ORDER BY rowid fixes the order, so
    // two reads of unchanged rows compare equal.
    return c.query(QStringLiteral("SELECT * FROM %1 WHERE %2 = ? ORDER BY rowid")
                       .arg(db::quoteIdent(table), db::quoteIdent(column)),
                   {key});
}

// The storehouse is still the one the window showed: its BuildInfor row
// reads as it did, so no other program has changed it, deleted it or given
// its number to another storehouse.
void requireShown(db::Connection& c, int number, const ShownStorehouse& shown) {
    // A ShownStorehouse that was never read (shown false) skips every comparison.
    if (!shown.shown) return;
    // Any difference, including the row being gone, throws RowChanged. Callers make this check
    // before any write, so the transaction ends with nothing written.
    if (storehouseRow(c, number) != shown.buildInfor)
        db::throwRowChanged(QStringLiteral("BuildInfor"), c.path());
}

// The storehouse's rows in `table` (its unit's for CanShuB) are as shown.
void requireShownRows(db::Connection& c, int number, const ShownStorehouse& shown,
                      const QString& table, int unit = 0) {
    if (!shown.shown) return;
    const auto it = shown.rows.find(table);
    // A table absent from the snapshot counts as changed.
    if (it == shown.rows.end() ||
        rowsOf(c, table, table == kUnitParams ? unit : number) != it->second)
        db::throwRowChanged(table, c.path());
}

void applyLayout(db::Connection& c, int number, const LayoutOverrides& l) {
    // A code that gives no direction (0) leaves CableDirection as wiringRow set it.
    if (const int dir = cableDirectionOfCode(l.directionCode))
        c.exec(QStringLiteral("UPDATE WenSWz SET CableDirection = ? WHERE HouseNo = ?"),
               {dir, number});
    // At most kSplitterRows entries are applied, entry i to splitter i + 1; further entries are
    // ignored.
    for (size_t i = 0; i < l.splitters.size() && i < size_t(defaults::kSplitterRows); ++i) {
        const auto& s = l.splitters[i];
        c.exec(QStringLiteral("UPDATE BuildType SET FxqDs = ?, FxqZh = ?, FxqHao = ? "
                              "WHERE HouseNo = ? AND FxqNo = ?"),
               {int(s.cables) * l.layers, int(s.line), int(s.number), number, int(i + 1)});
    }
}

}  // namespace

QVariantList storehouseRow(db::Connection& c, int number) {
    return c
        .query(QStringLiteral("SELECT * FROM BuildInfor WHERE HouseNu = ? ORDER BY rowid"),
               {number})
        .value(0);
}

ShownStorehouse readShownStorehouse(db::Connection& c, int number, QVariantList buildInfor) {
    ShownStorehouse s;
    s.shown = true;
    // A row the caller already read is reused, so the snapshot matches what the window shows.
    s.buildInfor = buildInfor.isEmpty() ? storehouseRow(c, number) : std::move(buildInfor);
    // With no BuildInfor row there is nothing more to snapshot, and rows stays empty.
    if (s.buildInfor.isEmpty()) return s;
    for (const char* table : kNumberedTables) {
        const QString t = QLatin1String(table);
        s.rows[t] = rowsOf(c, t, number);
    }
    // Position 1 of the row is the unit, as addStorehouse's insert orders it, so CanShuB is
    // snapshotted for that unit.
    s.rows[kUnitParams] = rowsOf(c, kUnitParams, s.buildInfor.value(1));
    return s;
}

int LowestFreeHouseNu(db::Connection& c) {
    std::set<int> used;
    for (const auto& r : c.query(
             QStringLiteral("SELECT HouseNu FROM BuildInfor UNION SELECT HouseNo FROM StoreHouse")))
        used.insert(r.value(0).toInt());
    int n = 1;
    while (used.count(n)) ++n;
    return n;
}

bool HouseNameTaken(db::Connection& c, const QString& name, int exceptNumber) {
    const QString n = name.trimmed();
    // Names are compared trimmed on both sides, and the given number is excluded, so a change that
    // keeps its own name passes. BuildInfor keeps the name in HouseNo and the number in HouseNu;
    // StoreHouse keeps them in HouseName and HouseNo.
    return any(c,
               QStringLiteral("SELECT 1 FROM BuildInfor WHERE trim(HouseNo) = ? AND HouseNu <> ? "
                              "UNION SELECT 1 FROM StoreHouse WHERE trim(HouseName) = ? "
                              "AND HouseNo <> ?"),
               {n, exceptNumber, n, exceptNumber});
}

bool UnitShared(db::Connection& c, int unit) {
    // True only with more than one storehouse on the unit.
    return c.scalar(QStringLiteral("SELECT COUNT(*) FROM BuildInfor WHERE FenjiNo = ?"), {unit})
               .toInt() > 1;
}

bool UnitHasParams(db::Connection& c, int unit) {
    return any(c, QStringLiteral("SELECT 1 FROM CanShuB WHERE FenJi = ?"), {unit});
}

bool detectCoor(db::Connection& c, int number) {
    return any(c, QStringLiteral("SELECT 1 FROM Coordinate WHERE HouseNo = ?"), {number});
}

int cableDirectionOfCode(int code) {
    // Codes 0 to 3 map to directions 1, 2, 4 and 3. Any other code gives 0, which applyLayout
    // treats as no direction.
    switch (code) {
        case 0:
            return 1;
        case 1:
            return 2;
        case 2:
            return 4;
        case 3:
            return 3;
        default:
            return 0;
    }
}

ServiceResult addStorehouse(db::Connection& c, const StorehouseInput& in, int houseTotal,
                            const LayoutOverrides* layout) {
    try {
        db::Transaction tx(c);
        // A refusal returns before commit, so nothing inserted here is kept.
        if (HouseNameTaken(c, in.name)) return refused(kNameInUseMessage);
        if (const QString full = roomRefusal(c, in.unit, 0); !full.isEmpty()) return refused(full);
        // The lowest unused number, so a deleted storehouse's number goes to the next one added.
        const int number = LowestFreeHouseNu(c);
        const QVariantList e = buildInforEditable(in);
        // BuildInfor is written in its column order: the editable values, with the two plan
        // coordinates after the sizes and the number after the splitter kind. Example: houseTotal
        // 3 places the button at 230, 130.
        insertRow(c, QStringLiteral("BuildInfor"),
                  {e[0],
                   e[1],
                   e[2],
                   e[3],
                   e[4],
                   e[5],
                   defaults::kPlanStep * houseTotal + defaults::kPlanLeft,
                   defaults::kPlanStep * houseTotal + defaults::kPlanTop,
                   e[6],
                   number,
                   e[7],
                   e[8],
                   e[9],
                   e[10],
                   e[11],
                   e[12],
                   e[13],
                   e[14],
                   e[15],
                   e[16]});
        // All kSplitterRows BuildType rows are written whatever the splitter count; splitterRow
        // gives points only to the first in.splitters of them.
        for (int k = 1; k <= defaults::kSplitterRows; ++k)
            insertRow(c, QStringLiteral("BuildType"),
                      defaults::splitterRow(number, k, in.splitters));
        insertRow(c, QStringLiteral("StoreHouse"), defaults::storeHouseRow(number, in.name));
        insertRow(c, QStringLiteral("GrainInfo"), defaults::grainRow(number, in.name));
        insertRow(c, QStringLiteral("GrainInfoHS"), defaults::grainRow(number, in.name));
        insertRow(c, QStringLiteral("BaoJinSZ"), defaults::alarmRow(number));
        insertRow(c, QStringLiteral("WenSWz"), defaults::wiringRow(number));
        for (int f = 1; f <= defaults::kFans; ++f)
            insertRow(c, QStringLiteral("TFCon"), defaults::fanRow(number, f));
        // A unit new to the depot: its parameters and, for a storehouse that
        // is not flat, the markers. A known unit's silo gets its markers at
        // its next change.
        if (!UnitHasParams(c, in.unit)) {
            // A reused number may still hold a flat storehouse's markers.
            if (in.kind > 0 && !detectCoor(c, number)) addCoordinateRows(c, number);
            addUnitParams(c, in.unit);
        }
        // Runs last because it updates the BuildType and WenSWz rows inserted above.
        if (layout) applyLayout(c, number, *layout);
        tx.commit();
        return {true, number, {}};
    } catch (const std::exception& e) {
        return failed(QStringLiteral("仓房未能添加，数据库未作改动。"), e);
    }
}

ServiceResult changeStorehouse(db::Connection& c, int number, const StorehouseInput& in,
                               const ShownStorehouse& shown) {
    try {
        db::Transaction tx(c);
        // Checked first, before any read that decides what to write.
        requireShown(c, number, shown);
        int oldKind = 0;
        // An oldUnit of 0 has two causes, no row or a row on unit 0; the query below tells them
        // apart.
        const int oldUnit = unitOf(c, number, &oldKind);
        if (oldUnit == 0 &&
            !any(c, QStringLiteral("SELECT 1 FROM BuildInfor WHERE HouseNu = ?"), {number}))
            return refused(QStringLiteral("仓编号%1的仓房不存在").arg(number));
        if (HouseNameTaken(c, in.name, number)) return refused(kNameInUseMessage);
        // Staying on the same unit needs no room check.
        if (in.unit != oldUnit)
            if (const QString full = roomRefusal(c, in.unit, number); !full.isEmpty())
                return refused(full);
        // The rows rewritten below, and the old unit's parameters when they go.
        for (const char* table : {"StoreHouse", "GrainInfo", "GrainInfoHS"})
            requireShownRows(c, number, shown, QLatin1String(table));
        // The old unit loses its parameters only when the storehouse moves away and no other
        // storehouse stays on it.
        const bool leavesUnit = in.unit != oldUnit && !othersOnUnit(c, oldUnit, number);
        if (leavesUnit) requireShownRows(c, number, shown, kUnitParams, oldUnit);
        if (leavesUnit) deleteUnitParams(c, oldUnit);
        // The target unit gets parameters whenever it has none, whether it was just joined or
        // already lacked them.
        if (!UnitHasParams(c, in.unit)) addUnitParams(c, in.unit);
        QVariantList params = buildInforEditable(in);
        params << number;
        c.exec(QStringLiteral("UPDATE BuildInfor SET %1 WHERE HouseNu = ?").arg(kEditableSet),
               params);
        // The name is copied to the three tables that keep it beside the number, all of them
        // checked above.
        c.exec(QStringLiteral("UPDATE StoreHouse SET HouseName = ? WHERE HouseNo = ?"),
               {in.name, number});
        c.exec(QStringLiteral("UPDATE GrainInfo SET HouseName = ? WHERE HouseNo = ?"),
               {in.name, number});
        c.exec(QStringLiteral("UPDATE GrainInfoHS SET HouseName = ? WHERE HouseNo = ?"),
               {in.name, number});
        // Markers are only added here when the kind is not flat; existing markers are never
        // removed by a change.
        if (in.kind >= 1 && !detectCoor(c, number)) addCoordinateRows(c, number);
        tx.commit();
        return {true, number, {}};
    } catch (const std::exception& e) {
        return failed(QStringLiteral("仓房未能修改，数据库未作改动。"), e);
    }
}

ServiceResult deleteStorehouse(db::Connection& c, int number, const ShownStorehouse& shown) {
    try {
        db::Transaction tx(c);
        requireShown(c, number, shown);
        int kind = 0;
        const int unit = unitOf(c, number, &kind);
        // A unit of 0 counts as no unit, so no parameters are removed for it.
        const bool lastOnUnit = unit > 0 && !othersOnUnit(c, unit, number);
        // Every row removed below is as the window read it.
        for (const char* table : kNumberedTables)
            if (kind > 0 || QLatin1String(table) != QLatin1String("Coordinate"))
                requireShownRows(c, number, shown, QLatin1String(table));
        if (lastOnUnit) requireShownRows(c, number, shown, kUnitParams, unit);
        for (const char* table :
             {"TFCon", "BuildType", "BaoJinSZ", "WenSWz", "StoreHouse", "GrainInfo", "GrainInfoHS"})
            c.exec(QStringLiteral("DELETE FROM %1 WHERE HouseNo = ?")
                       .arg(db::quoteIdent(QLatin1String(table))),
                   {number});
        // A flat storehouse's Coordinate rows stay; addStorehouse checks for such rows before
        // adding markers to a reused number.
        if (kind > 0) c.exec(QStringLiteral("DELETE FROM Coordinate WHERE HouseNo = ?"), {number});
        c.exec(QStringLiteral("DELETE FROM BuildInfor WHERE HouseNu = ?"), {number});
        // Runs only after the rows were confirmed unchanged at line-level check above, and only
        // for the unit's last storehouse.
        if (lastOnUnit) deleteUnitParams(c, unit);
        tx.commit();
        return {true, number, {}};
    } catch (const std::exception& e) {
        return failed(QStringLiteral("仓房未能删除，数据库未作改动。"), e);
    }
}

void requeryStorehouseTables(core::DataSession& s) {
    // Only recordsets that exist and are open are refreshed; the rest are skipped.
    for (const core::RecordsetPtr& rs :
         {s.RsBuildInfor, s.RsBuildType, s.RsStoreHouse, s.RsGrainInfo, s.RsGrainInfoHS,
          s.RsBaoJinSZ, s.RsWenSWz, s.RsTFCon, s.RsCanShuB})
        if (rs && rs->isOpen()) rs->requery();
}

}  // namespace config
