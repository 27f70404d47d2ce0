// Reaching the rows of the four settings tables through the shared
// recordsets: the first CanShuA row (or none), a CanShuB row by its unit
// number, a WenSWz or BaoJinSZ row by its storehouse number. Each finder
// leaves the found row current; a table that is closed or empty finds
// nothing. None of them adds or deletes a row.
#pragma once

#include <QString>
#include <QVariant>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "platform/db/recordset.h"

namespace settings {

// What the station says when a setting is to be stored but the settings row
// has never been created.
inline const QString kNoSettingsRow = QStringLiteral("系统参数表为空，请先进行检测设置！");

// The station's one settings row, made current; false when there is none.
bool moveToSettingsRow(db::Recordset* canShuA);

// The first row whose key column (column 0) holds `key`, made current.
bool moveToKeyRow(db::Recordset* rs, int key);

// Column 0 of every row, in table order (the units of CanShuB, the
// storehouses of WenSWz and BaoJinSZ). Rows whose key is no number are left
// out.
std::vector<int> keysInTableOrder(db::Recordset* rs);

// One entry of a storehouse list: the name shown and the row it stands for.
struct HouseEntry {
    int houseNo = 0;
    QString name;
};

// One entry per row, in table order, named by `nameOf` (HouseNameOf in the
// station). Entries are not made unique: two rows whose numbers give one name
// both appear, and each still reaches its own row.
std::vector<HouseEntry> houseEntries(db::Recordset* rs, const std::function<QString(int)>& nameOf);

// Column values to set, by position.
using FieldValues = std::vector<std::pair<int, QVariant>>;

// Sets the fields of the current row (or of the row being added) and stores
// it. When a write fails the edit is cancelled, so no pending change stays on
// the shared recordset for a later update to write; the keeper's text comes
// back: `notDone` ("报警设置未能保存，数据库未作改动。"), then why
// (db::failureText). Nothing on success.
std::optional<QString> storeFields(db::Recordset& rs, const FieldValues& fields,
                                   const QString& notDone);
// The same inside a caller's transaction: a failure throws db::DbError, for
// the transaction to roll back.
void writeFields(db::Recordset& rs, const FieldValues& fields);

// A column of the current row as a whole number; nullopt for NULL or a value
// that is no number.
std::optional<int> wholeField(const db::Recordset& rs, int column);
// "" for NULL.
QString textField(const db::Recordset& rs, int column);

}  // namespace settings
