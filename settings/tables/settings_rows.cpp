/*
 * Finds and reads rows of the settings tables on the shared recordsets. Each finder first checks
 * that the recordset is open and not empty, then moves its cursor, leaving the match current for
 * the field readers and for writeFields or storeFields. Every key or whole-number column passes
 * through wholeOf, which turns NULL, non-numbers and non-finite values into nothing.
 */
#include "settings/tables/settings_rows.h"

#include <cmath>

#include "common/common.h"
#include "platform/db/db_failure.h"

namespace settings {

namespace {

bool hasRows(db::Recordset* rs) {
    // Bof and eof together mean an empty table.
    return rs && rs->isOpen() && !(rs->bof() && rs->eof());
}

std::optional<int> wholeOf(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return std::nullopt;
    // A Bool column reads as -1 for true and 0 for false, before any numeric conversion.
    if (v.typeId() == QMetaType::Bool) return v.toBool() ? -1 : 0;
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok || !std::isfinite(d)) return std::nullopt;
    // Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4.
    return static_cast<int>(common::roundHalfEven(d));
}

}  // namespace

bool moveToSettingsRow(db::Recordset* canShuA) {
    if (!hasRows(canShuA)) return false;
    canShuA->moveFirst();
    return !canShuA->eof();
}

bool moveToKeyRow(db::Recordset* rs, int key) {
    if (!hasRows(rs)) return false;
    for (rs->moveFirst(); !rs->eof(); rs->moveNext())
        if (wholeOf(rs->field(0)) == key) return true;
    return false;
}

std::vector<int> keysInTableOrder(db::Recordset* rs) {
    std::vector<int> keys;
    if (!hasRows(rs)) return keys;
    for (rs->moveFirst(); !rs->eof(); rs->moveNext())
        if (auto k = wholeOf(rs->field(0))) keys.push_back(*k);
    return keys;
}

std::vector<HouseEntry> houseEntries(db::Recordset* rs, const std::function<QString(int)>& nameOf) {
    std::vector<HouseEntry> entries;
    // Names first come from the keys: naming may move other shared recordsets
    // and shows messages, so it runs outside the walk.
    for (int no : keysInTableOrder(rs)) entries.push_back({no, nameOf(no)});
    return entries;
}

void writeFields(db::Recordset& rs, const FieldValues& fields) {
    for (const auto& [column, value] : fields) rs.setField(column, value);
    // One update after all fields are set, so the row is stored once per call.
    rs.update();
}

std::optional<QString> storeFields(db::Recordset& rs, const FieldValues& fields,
                                   const QString& notDone) {
    try {
        writeFields(rs, fields);
        return std::nullopt;
    } catch (const db::DbError& e) {
        rs.cancelUpdate();
        return db::failureText(notDone, e);
    }
}

std::optional<int> wholeField(const db::Recordset& rs, int column) {
    return wholeOf(rs.field(column));
}

QString textField(const db::Recordset& rs, int column) {
    const QVariant v = rs.field(column);
    // NULL or an invalid value reads as empty text.
    return v.isValid() && !v.isNull() ? v.toString() : QString();
}

}  // namespace settings
