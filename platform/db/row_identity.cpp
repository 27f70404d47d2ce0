#include "platform/db/row_identity.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/db/connection.h"
#include "platform/db/db_failure.h"
#include "platform/db/sql_names.h"

namespace db {

namespace {

// Names compare without case, as SQLite's do; the result is -1 when the name is absent, which is
// also the case for an index entry on an expression.
int columnIndex(const QStringList& cols, const QString& name) {
    for (int i = 0; i < cols.size(); ++i)
        if (cols[i].compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

// An invalid variant, a null one and a double NaN all count as null, so sameStored treats them
// alike.
bool isNullStored(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return true;
    return v.metaType().id() == QMetaType::Double && std::isnan(v.toDouble());
}

// Signed and unsigned widths count alike, so an Int and a LongLong holding 5 compare equal through
// toLongLong.
bool isIntegral(int id) {
    return id == QMetaType::LongLong || id == QMetaType::Int || id == QMetaType::ULongLong ||
           id == QMetaType::UInt;
}

}  // namespace

std::vector<TableIndex> usableIndexes(Connection& c, const QString& table, const QStringList& cols,
                                      const std::vector<ColumnType>& types) {
    std::vector<TableIndex> out;
    for (const Row& ix : c.query(QStringLiteral("PRAGMA index_list(%1)").arg(quoteIdent(table)))) {
        // Column 4 of index_list flags a partial index; a row too short to have that column is
        // taken as a full index.
        if (ix.size() > 4 && ix.at(4).toInt() != 0) continue;  // partial: not every row
        TableIndex index;
        index.name = ix.at(1).toString();
        index.unique = ix.at(2).toInt() != 0;
        bool usable = true;
        for (const Row& col :
             c.query(QStringLiteral("PRAGMA index_info(%1)").arg(quoteIdent(index.name)))) {
            // Column 2 of index_info is the column name; one column outside `cols`, or one that is
            // binary, rules out the whole index.
            const int i = columnIndex(cols, col.at(2).toString());  // an expression has none
            if (i < 0 || types[i] == ColumnType::Binary)
                usable = false;
            else
                index.columns.push_back(i);
        }
        if (usable && !index.columns.empty()) out.push_back(std::move(index));
    }
    return out;
}

std::vector<int> keyColumns(const std::vector<int>& primaryKeyPlace,
                            const std::vector<ColumnType>& types,
                            const std::vector<TableIndex>& indexes) {
    // The map keeps places ascending, so the key follows the primary key's declared order rather
    // than table order; places {col0:2, col3:1} give keys {3,0}.
    std::map<int, int> primary;  // place in the key → column
    // Binary primary-key columns are skipped; if all of them are binary, the choice falls through
    // to the indexes.
    for (int i = 0; i < int(primaryKeyPlace.size()) && i < int(types.size()); ++i)
        if (primaryKeyPlace[i] > 0 && types[i] != ColumnType::Binary)
            primary[primaryKeyPlace[i]] = i;
    if (!primary.empty()) {
        std::vector<int> keys;
        for (const auto& [place, col] : primary) keys.push_back(col);
        return keys;
    }
    // A unique index wins even when a non-unique one is listed before it.
    const auto unique = std::find_if(indexes.begin(), indexes.end(),
                                     [](const TableIndex& ix) { return ix.unique; });
    if (unique != indexes.end()) return unique->columns;
    if (!indexes.empty()) return indexes.front().columns;
    // When there are no columns, or the first column is binary, the key is empty and only the
    // rowid names the row.
    if (!types.empty() && types.front() != ColumnType::Binary) return {0};
    return {};
}

QString rowIdentityClause(const QStringList& cols, const std::vector<int>& keys) {
    // Placeholders bind the rowid first, then one value per key in the order of `keys`.
    QString clause = QStringLiteral("rowid=?");
    for (int k : keys) clause += QStringLiteral(" AND %1 IS ?").arg(quoteIdent(cols[k]));
    return clause;
}

bool sameStored(const QVariant& a, const QVariant& b) {
    const bool an = isNullStored(a), bn = isNullStored(b);
    if (an || bn) return an && bn;
    const int ia = a.metaType().id(), ib = b.metaType().id();
    const bool anum = isIntegral(ia) || ia == QMetaType::Double;
    const bool bnum = isIntegral(ib) || ib == QMetaType::Double;
    if (anum && bnum) {
        // A whole number written to a column of numeric affinity reads back
        // as an integer: the same value either way.
        if (isIntegral(ia) && isIntegral(ib)) return a.toLongLong() == b.toLongLong();
        return a.toDouble() == b.toDouble();
    }
    // A number never equals text: 3 and "3" differ.
    if (anum != bnum) return false;
    // A blob equals only a blob with the same bytes; anything else falls back to comparing as
    // QString.
    if (ia == QMetaType::QByteArray || ib == QMetaType::QByteArray)
        return ia == ib && a.toByteArray() == b.toByteArray();
    return a.toString() == b.toString();
}

void throwRowChanged(const QString& table, const QString& path) {
    throw DbError(ErrorKind::RowChanged,
                  QStringLiteral("%1（%2，%3）").arg(kRowChangedText, table, path), path);
}

}  // namespace db
