// Which row of the file a recordset's row is. A rowid alone does not say: a
// table without an INTEGER PRIMARY KEY (TestData and every station table)
// gives the rowid of a deleted newest row to the next insert, so another
// program's delete and insert can put a different row under a rowid the
// snapshot holds. A write through a recordset therefore names its row by the
// rowid and the row's key columns as the snapshot read them, and a row read on
// demand is taken only while its key columns still match; otherwise another
// program has changed the row, and nothing is written or mixed.
//
// The key columns of a table, the first of these that it has:
//  1. the columns of its primary key;
//  2. the columns of its first unique index (either names one live row);
//  3. the columns of its first index (TestData: HouseNo, TestDate);
//  4. its leading column, by which the station's tables key their rows
//     (HouseNo, StoreCode, FenJi, ...).
// Binary columns never count: the snapshot does not hold them.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

#include "platform/db/value_codec.h"

namespace db {

class Connection;

// A full (not partial) index over a table, its columns by table position.
struct TableIndex {
    QString name;
    std::vector<int> columns;
    bool unique = false;
};

// The table's full indexes over columns of `cols` that are not binary, in the
// order the file lists them.
std::vector<TableIndex> usableIndexes(Connection& c, const QString& table, const QStringList& cols,
                                      const std::vector<ColumnType>& types);

// The key columns by the rule above, by table position. `primaryKeyPlace`
// gives each column's place in the primary key (PRAGMA table_info's pk:
// 0 when not in it).
std::vector<int> keyColumns(const std::vector<int>& primaryKeyPlace,
                            const std::vector<ColumnType>& types,
                            const std::vector<TableIndex>& indexes);

// "rowid=? AND "k1" IS ? AND ...": the row as the snapshot knows it. IS lets
// a NULL key match; the values bind as the file stored them (a single as its
// exact double, a date as its text), so equal means the same row.
QString rowIdentityClause(const QStringList& cols, const std::vector<int>& keys);

// Whether two stored values (as read from the file or written to it) are the
// same: NULL (or NaN, which the file keeps as NULL) only equals NULL, numbers
// by value, texts and blobs byte for byte.
bool sameStored(const QVariant& a, const QVariant& b);

// The failure of a write or read whose row another program changed or
// deleted since the snapshot was read.
[[noreturn]] void throwRowChanged(const QString& table, const QString& path);

}  // namespace db
