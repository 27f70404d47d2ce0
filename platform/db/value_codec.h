// Conversions between the values the station's code works with and what the
// file stores, driven by a column's declared type (see core/data/schema.h for
// the type names the station's tables use).
#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>

struct sqlite3_stmt;

namespace db {

enum class ColumnType { Int16, Int32, Byte, Boolean, Single, Double, Date, Text, Binary, Untyped };

// By declared type name: SMALLINT/INTEGER/LONG/TINYINT/BYTE, BOOLEAN/BIT,
// SINGLE/FLOAT/REAL, DOUBLE, DATETIME/DATE, TEXT/VARCHAR/CHAR, BLOB/BINARY.
ColumnType columnTypeOf(const QString& declared);

// The stored value of column `i` of a row: qint64, double, QString,
// QByteArray or null.
QVariant columnValue(sqlite3_stmt* s, int i);

// A stored value as the caller sees it: int, bool, float, double,
// QDateTime, QString or QByteArray; null stays an invalid QVariant. A value
// the column's type cannot hold as stored comes back untouched (qint64,
// double, QString or QByteArray): a fraction, or a number past an int, in a
// whole-number column, an integer past 2^24 or a number past a float in a
// single column, a text that is no number where a number goes, binary data
// in a number or text column, a text or a number in a binary column.
QVariant typedValue(ColumnType t, const QVariant& stored);

// The value to store for `v` in a column of type `t` (what bindValue binds).
QVariant storedValue(ColumnType t, const QVariant& v);

void bindValue(sqlite3_stmt* s, int index, const QVariant& v);

// "yyyy-MM-dd hh:mm:ss" (also "yyyy-MM-dd", "yyyy-MM-ddThh:mm:ss", "yyyy/M/d h:m:s").
QDateTime parseDbDate(const QString& text);

// Equality as a Find or Filter sees it: numbers by value (at single
// precision when either side is a float), texts without regard to case,
// dates by time, null equals only null.
bool valuesEqual(const QVariant& a, const QVariant& b);

}  // namespace db
