// The storehouse-records window's logic: the type lists of TypeCode, the
// type name of a code, and the check of the boxes that 保存 writes into a
// StoreHouse row (columns 1 to 7), by the storehouse tables' rules
// (core/values/storehouse_values.h): a length, width and height above 0, a
// design capacity a whole number not below 0.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>

#include "platform/db/recordset.h"

namespace config::records {

// Names and codes of TypeCode at the same list positions, in its order.
struct TypeLists {
    QStringList names, codes;
};
TypeLists loadTypeLists(db::Recordset& rsTypeCode);

// The name of the first row whose code equals `code` as text; "" when none.
QString TypeNameOf(const TypeLists& t, const QString& code);

// The boxes 保存 writes: Combo2(1), Combo1(1) to Combo1(6).
struct HouseRecordBoxes {
    QString name, code, length, width, height, angle, capacity;
};

struct RecordCheck {
    QVariantList values;  // StoreHouse columns 1 to 7, ready to store
    QString message;      // empty when the boxes are good
    bool ok() const { return message.isEmpty(); }
};
RecordCheck checkHouseRecord(const HouseRecordBoxes& b);

// Writes the checked values into the recordset's current row and stores it.
void saveHouseRecord(db::Recordset& rsStoreHouse, const RecordCheck& checked);

}  // namespace config::records
