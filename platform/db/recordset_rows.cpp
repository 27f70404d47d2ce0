// The rows a recordset holds: the table's columns and keys, the columns held
// in memory for every row (dates packed into numbers), and the rest of a row
// read on demand into a small cache while its key columns still match.
#include <sqlcipher/sqlite3.h>

#include <algorithm>

#include "platform/db/recordset_impl.h"
#include "platform/db/row_identity.h"
#include "platform/db/sql_names.h"

namespace db {

namespace {

// Dates held in memory for sorting are packed into a number
// (yyyyMMddhhmmss, as ULongLong, a type the file never yields): no heap text
// per row and cheap comparisons on tables of many years.
bool packDateBits(const char* p, int n, quint64& out) {
    if (n != 19 || p[4] != '-' || p[7] != '-' || p[10] != ' ' || p[13] != ':' || p[16] != ':')
        return false;
    quint64 v = 0;
    for (int i = 0; i < 19; ++i) {
        if (i == 4 || i == 7 || i == 10 || i == 13 || i == 16) continue;
        if (p[i] < '0' || p[i] > '9') return false;
        v = v * 10 + quint64(p[i] - '0');
    }
    out = v;
    return true;
}

QVariant packDate(const char* p, int n) {
    quint64 v = 0;
    return packDateBits(p, n, v) ? QVariant(v) : QVariant();
}

// Appends column i of the current row as the slot holds it.
void pushStored(SlotColumn& c, sqlite3_stmt* s, int i, ColumnType t) {
    switch (sqlite3_column_type(s, i)) {
        case SQLITE_NULL:
            c.pushNull();
            return;
        case SQLITE_INTEGER:
            c.pushInt(sqlite3_column_int64(s, i));
            return;
        case SQLITE_FLOAT:
            c.pushReal(sqlite3_column_double(s, i));
            return;
        case SQLITE_TEXT:
            if (t == ColumnType::Date) {
                quint64 v = 0;
                if (packDateBits(reinterpret_cast<const char*>(sqlite3_column_text(s, i)),
                                 sqlite3_column_bytes(s, i), v)) {
                    c.pushPacked(v);
                    return;
                }
            }
            break;
        default:
            break;
    }
    c.push(columnValue(s, i));
}

}  // namespace

QVariant packSlot(ColumnType t, const QVariant& v) {
    if (t != ColumnType::Date || v.metaType().id() != QMetaType::QString) return v;
    const QByteArray u = v.toString().toLatin1();
    const QVariant packed = packDate(u.constData(), int(u.size()));
    return packed.isValid() ? packed : v;
}

QVariant unpackSlot(const QVariant& v) {
    if (v.metaType().id() != QMetaType::ULongLong) return v;
    const quint64 x = v.toULongLong();
    return QVariant(QString::asprintf(
        "%04llu-%02llu-%02llu %02llu:%02llu:%02llu", x / 10000000000ULL, x / 100000000ULL % 100,
        x / 1000000ULL % 100, x / 10000ULL % 100, x / 100ULL % 100, x % 100));
}

void Recordset::Impl::clearRows() {
    rowids.clear();
    dead.clear();
    slotCols.clear();
    inView.clear();
    order.clear();
    view.clear();
    cache.clear();
    changed.clear();
    pos = -1;
    afterDelete = false;
    unsortedTail = 0;
    keysEdited = false;
}

void Recordset::Impl::loadSchema() {
    const QString t = quoteIdent(table);
    const auto info = conn->query(QStringLiteral("PRAGMA table_info(%1)").arg(t));
    cols.clear();
    types.clear();
    std::vector<int> primaryKeyPlace;
    for (const Row& r : info) {
        cols << r.at(1).toString();
        types.push_back(columnTypeOf(r.at(2).toString()));
        primaryKeyPlace.push_back(r.at(5).toInt());
    }
    const bool hasBlob = std::find(types.begin(), types.end(), ColumnType::Binary) != types.end();

    // A table of blobs (TestData: ~1 KB of readings per row, for years) is held
    // as rowids plus the columns of an index over it, read from the index
    // alone; everything else comes on demand.
    const std::vector<TableIndex> indexes = usableIndexes(*conn, table, cols, types);
    held.clear();
    indexClause.clear();
    if (hasBlob) {
        if (!indexes.empty()) {
            held = indexes.front().columns;
            indexClause = QStringLiteral(" INDEXED BY %1").arg(quoteIdent(indexes.front().name));
        } else {
            for (int c = 0; c < cols.size() && types[c] != ColumnType::Binary; ++c)
                held.push_back(c);
        }
    } else {
        for (int c = 0; c < cols.size(); ++c) held.push_back(c);
    }
    keys = keyColumns(primaryKeyPlace, types, indexes);
    isKey.assign(cols.size(), 0);
    for (int k : keys) {
        isKey[k] = 1;
        if (std::find(held.begin(), held.end(), k) == held.end()) held.push_back(k);
    }
    lazy = hasBlob;
}

void Recordset::Impl::loadRows() {
    clearRows();
    slotOf.assign(cols.size(), -1);
    slotCount = int(held.size());
    QStringList sel{QStringLiteral("rowid")};
    std::vector<ColumnType> heldTypes;
    for (int s = 0; s < slotCount; ++s) {
        slotOf[held[s]] = s;
        sel << quoteIdent(cols[held[s]]);
        heldTypes.push_back(types[held[s]]);
    }
    const int n = slotCount;
    slotCols.resize(n);
    conn->run(QStringLiteral("SELECT %1 FROM %2%3")
                  .arg(sel.join(QLatin1Char(',')), quoteIdent(table), indexClause),
              {}, [&](sqlite3_stmt* s) {
                  rowids.push_back(sqlite3_column_int64(s, 0));
                  for (int i = 0; i < n; ++i) pushStored(slotCols[i], s, i + 1, heldTypes[i]);
              });
    rowids.shrink_to_fit();
    for (SlotColumn& c : slotCols) c.shrink();
    dead.assign(rowids.size(), 0);
    loaded = true;
}

// Every row of a query snapshot (`source` with `params`), all columns held,
// typed by the columns' declared types where the query has them.
void Recordset::Impl::loadQuery() {
    bool typed = false;
    conn->run(
        source, params,
        [&](sqlite3_stmt* s) {
            const int cc = sqlite3_column_count(s);
            if (!typed) {
                for (int i = 0; i < cc; ++i) {
                    const char* decl = sqlite3_column_decltype(s, i);
                    types.push_back(decl ? columnTypeOf(QString::fromLatin1(decl))
                                         : ColumnType::Untyped);
                }
                slotCols.resize(cc);
                typed = true;
            }
            rowids.push_back(rowCount() + 1);
            for (int i = 0; i < cc; ++i) slotCols[i].push(columnValue(s, i));
        },
        &cols);
    types.resize(cols.size(), ColumnType::Untyped);
    slotCols.resize(cols.size());
    dead.assign(rowids.size(), 0);
    slotCount = int(cols.size());
    slotOf.resize(cols.size());
    isKey.assign(cols.size(), 0);
    for (int i = 0; i < slotCount; ++i) slotOf[i] = i;
    loaded = true;
}

// Brings the rows and their order up to date before anything reads them.
void Recordset::Impl::ready() {
    if (!isOpen()) return;
    const bool fresh = !loaded;
    if (fresh) loadRows();
    if (!fresh && !orderStale) return;
    applySort();
    if (fresh) applyFilter();
    rebuildView();
    orderStale = false;
    afterDelete = false;
    int base = -1;
    if (keep == Keep::Row) {
        base = keepBase;
    } else if (keep == Keep::TableFirst) {
        for (int b : view)
            if (base < 0 || rowids[b] < rowids[base]) base = b;
    }
    pos = view.empty() ? -1 : 0;
    if (base >= 0) placeAt(base);
    keep = Keep::First;
    keepBase = -1;
}

void Recordset::Impl::unload(Keep k) {
    clearRows();
    loaded = false;
    orderStale = false;
    keep = k;
    keepBase = -1;
}

// Brings one more column into memory for every row (a sort on it).
void Recordset::Impl::loadSlot(int col) {
    if (slotOf[col] >= 0) return;
    // Live rows by rowid (a deleted row's rowid may have been given again).
    std::vector<int> live;
    live.reserve(rowids.size());
    for (int i = 0; i < rowCount(); ++i)
        if (!dead[i]) live.push_back(i);
    std::sort(live.begin(), live.end(), [&](int a, int b) { return rowids[a] < rowids[b]; });
    SlotColumn values;
    values.appendNulls(rowids.size());
    // With the key columns: a rowid another program has given to another row
    // brings nothing of that row into this one.
    QStringList sel{quoteIdent(cols[col])};
    for (int k : keys) sel << quoteIdent(cols[k]);
    conn->run(QStringLiteral("SELECT rowid, %1 FROM %2")
                  .arg(sel.join(QLatin1Char(',')), quoteIdent(table)),
              {}, [&](sqlite3_stmt* s) {
                  const qint64 id = sqlite3_column_int64(s, 0);
                  const auto it = std::lower_bound(live.begin(), live.end(), id,
                                                   [&](int r, qint64 v) { return rowids[r] < v; });
                  if (it == live.end() || rowids[*it] != id) return;
                  if (keysMatch(*it, s, 2))
                      values.set(*it, columnValue(s, 1));
                  else
                      changed.insert(id);
              });
    slotCols.push_back(std::move(values));
    slotOf[col] = slotCount++;
}

// Whether the key columns of a row read from the file (from column `firstKey`
// of `s` on, in the order of `keys`) are those the snapshot holds for base row b.
bool Recordset::Impl::keysMatch(int b, sqlite3_stmt* s, int firstKey) const {
    for (size_t i = 0; i < keys.size(); ++i)
        if (!sameStored(columnValue(s, firstKey + int(i)),
                        unpackSlot(slotCols[slotOf[keys[i]]].at(b))))
            return false;
    return true;
}

void Recordset::Impl::fetch(const std::vector<int>& bases) {
    if (cache.size() + bases.size() > kCacheRows) cache.clear();
    QStringList marks;
    QVariantList params;
    std::unordered_map<qint64, int> baseOf;  // live rows never share a rowid
    for (int b : bases) {
        marks << QStringLiteral("?");
        params << rowids[b];
        baseOf[rowids[b]] = b;
    }
    const int n = int(cols.size());
    std::unordered_set<qint64> found;
    conn->run(QStringLiteral("SELECT rowid, * FROM %1 WHERE rowid IN (%2)")
                  .arg(quoteIdent(table), marks.join(QLatin1Char(','))),
              params, [&](sqlite3_stmt* s) {
                  const qint64 id = sqlite3_column_int64(s, 0);
                  found.insert(id);
                  QVariantList row;
                  row.reserve(n);
                  for (int i = 0; i < n; ++i) row.append(columnValue(s, i + 1));
                  bool same = true;
                  for (int k : keys)
                      same = same &&
                             sameStored(row.at(k), unpackSlot(slotCols[slotOf[k]].at(baseOf[id])));
                  if (same)
                      cache[id] = std::move(row);
                  else
                      changed.insert(id);
              });
    // A row another connection deleted since the snapshot reads as nulls.
    for (int b : bases)
        if (!found.count(rowids[b])) cache[rowids[b]] = QVariantList(n);
}

const QVariantList& Recordset::Impl::cachedRow(int b, const std::vector<int>* seq, int i) {
    const qint64 id = rowids[b];
    auto it = cache.find(id);
    if (it != cache.end()) return it->second;
    std::vector<int> want{b};
    if (seq)
        for (int k = i + 1; k < int(seq->size()) && int(want.size()) < kFetchAhead; ++k) {
            const int other = (*seq)[k];
            if (!cache.count(rowids[other]) && !changed.count(rowids[other])) want.push_back(other);
        }
    fetch(want);
    if (changed.count(id)) throwRowChanged(table, conn->path());
    return cache.find(id)->second;
}

QVariant Recordset::Impl::stored(int b, int col, const std::vector<int>* seq, int i) {
    // The keys stay readable: they are the snapshot's own.
    if (!changed.empty() && !isKey[col] && changed.count(rowids[b]))
        throwRowChanged(table, conn->path());
    const int slot = slotOf[col];
    if (slot >= 0) return unpackSlot(slotCols[slot].at(b));
    return cachedRow(b, seq, i).at(col);
}

}  // namespace db
