#include "platform/db/recordset.h"

#include <sqlcipher/sqlite3.h>

#include <algorithm>
#include <map>
#include <unordered_map>
#include <unordered_set>

#include "platform/db/row_identity.h"
#include "platform/db/slot_column.h"
#include "platform/db/value_codec.h"

namespace db {

namespace {

// Rows whose columns are not held in memory are read this many at a time,
// following the order being walked, and kept in a small cache.
constexpr int kFetchAhead = 48;
constexpr size_t kCacheRows = 1024;

QString quoteIdent(const QString& name) {
    QString q = name;
    q.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

[[noreturn]] void raise(const QString& message) {
    throw DbError(ErrorKind::Other, message);
}

bool isNull(const QVariant& v) {
    return !v.isValid() || v.isNull();
}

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

// Order of two stored values in a sort: nulls first, numbers before texts,
// texts without regard to case (dates are sortable text and compare as is).
int compareStored(const QVariant& a, const QVariant& b, ColumnType t) {
    const bool an = isNull(a), bn = isNull(b);
    if (an || bn) return an == bn ? 0 : (an ? -1 : 1);
    const int ia = a.metaType().id(), ib = b.metaType().id();
    if (ia == QMetaType::ULongLong || ib == QMetaType::ULongLong) {
        if (ia == ib) {
            const quint64 x = *static_cast<const quint64*>(a.constData());
            const quint64 y = *static_cast<const quint64*>(b.constData());
            return x < y ? -1 : (x > y ? 1 : 0);
        }
        return compareStored(unpackSlot(a), unpackSlot(b), t);
    }
    const bool anum = ia == QMetaType::LongLong || ia == QMetaType::Double;
    const bool bnum = ib == QMetaType::LongLong || ib == QMetaType::Double;
    if (anum && bnum) {
        if (ia == QMetaType::LongLong && ib == QMetaType::LongLong) {
            const qint64 x = *static_cast<const qint64*>(a.constData());
            const qint64 y = *static_cast<const qint64*>(b.constData());
            return x < y ? -1 : (x > y ? 1 : 0);
        }
        const double x = a.toDouble(), y = b.toDouble();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    if (anum != bnum) return anum ? -1 : 1;
    if (ia == QMetaType::QString && ib == QMetaType::QString) {
        const QString& x = *static_cast<const QString*>(a.constData());
        const QString& y = *static_cast<const QString*>(b.constData());
        return t == ColumnType::Date ? x.compare(y) : x.compare(y, Qt::CaseInsensitive);
    }
    const QByteArray x = a.toByteArray(), y = b.toByteArray();
    return x < y ? -1 : (y < x ? 1 : 0);
}

}  // namespace

struct Recordset::Impl {
    std::shared_ptr<Connection> conn;
    QString source;
    QString table;  // empty for a query snapshot
    bool readOnly = false;
    QVariantList params;  // of a query snapshot
    QStringList cols;
    std::vector<ColumnType> types;
    std::vector<int> slotOf;  // column → slot, -1 when read on demand
    int slotCount = 0;

    // The columns held in memory for every row and the index they are read
    // from (a table of blobs), chosen when the table opens.
    std::vector<int> held;
    QString indexClause;
    // The columns that, with the rowid, name a row of the file (see
    // row_identity.h); all of them are held.
    std::vector<int> keys;
    std::vector<char> isKey;  // per column
    // A table of blobs grows with the station's years: its rows are read when
    // first needed (a position, a field, a count), not when it opens, and a
    // requery only drops them.
    bool lazy = false;
    bool loaded = false;

    // Every row read, as parallel arrays: its rowid, whether it was deleted,
    // and per slot the stored values of a column held in memory. Read in the
    // order of the index they come from (rowid order without one).
    std::vector<qint64> rowids;
    std::vector<char> dead;
    std::vector<SlotColumn> slotCols;
    std::vector<char> inView;  // per base row: passes the filter
    std::vector<int> order;    // live base rows in sort order
    std::vector<int> view;     // `order` restricted to the filter
    int pos = -1;              // index into view; -1 BOF, view.size() EOF
    bool afterDelete = false;  // the current row was deleted; pos is its successor

    QString sortText;
    std::vector<std::pair<int, bool>> sortKeys;  // column, descending
    RowPredicate filter;
    // A sort asked for is applied when the rows are next needed; until then
    // `order` is stale and `keep` says which row becomes current.
    bool orderStale = false;
    enum class Keep { First, TableFirst, Row } keep = Keep::First;
    int keepBase = -1;
    int stalePos = -1;                            // pos when the order went stale
    std::vector<std::pair<int, bool>> orderKeys;  // the sort `order` was made by
    // Rows added since the last sort sit at the end of `order`; an edit of a
    // sort column makes the whole order suspect.
    int unsortedTail = 0;
    bool keysEdited = false;

    enum class Mode { None, Editing, Adding } mode = Mode::None;
    std::map<int, QVariant> edits;  // column → stored value
    int posBeforeAdd = -1;

    std::unordered_map<qint64, QVariantList> cache;  // rowid → all stored values
    // Rows whose rowid another program has given to a row of other keys since
    // they were read: none of their other columns is taken from the file.
    std::unordered_set<qint64> changed;

    bool isOpen() const { return conn != nullptr; }
    void checkOpen() const {
        if (!conn) raise(QStringLiteral("the recordset is closed"));
    }
    int columnIndex(const QString& name) const {
        const QString n = name.trimmed();
        for (int i = 0; i < cols.size(); ++i)
            if (cols[i].compare(n, Qt::CaseInsensitive) == 0) return i;
        return -1;
    }
    int requireColumn(const QString& name) const {
        const int i = columnIndex(name);
        if (i < 0) raise(QStringLiteral("no field %1 in %2").arg(name.trimmed(), source.trimmed()));
        return i;
    }
    void checkColumn(int i) const {
        if (i < 0 || i >= cols.size())
            raise(QStringLiteral("field %1 out of range in %2").arg(i).arg(source.trimmed()));
    }

    int rowCount() const { return int(rowids.size()); }
    void clearRows() {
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
    void loadSchema();
    void loadRows();
    void ready();
    void unload(Keep k);
    void loadSlot(int col);
    void fetch(const std::vector<int>& bases);
    bool keysMatch(int b, sqlite3_stmt* s, int firstKey) const;
    QVariantList identity(int b) const;
    void writeRow(const QString& sql, QVariantList params, int b);
    const QVariantList& cachedRow(int b, const std::vector<int>* seq, int i);
    QVariant stored(int b, int col, const std::vector<int>* seq, int i);
    bool less(int x, int y) const;
    void applySort();
    bool sortByKeys();
    void placeTail();
    void applyFilter();
    void rebuildView();
    void placeAt(int base);
    void flush();
    int currentBase() const;
};

// --- reading -----------------------------------------------------------------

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

// --- order and filter --------------------------------------------------------

// The sort order of two live rows: the sort columns, then the rowid, so the
// order is total (equal keys keep table order) and a row's place can be
// found by a binary search.
bool Recordset::Impl::less(int x, int y) const {
    for (const auto& [col, desc] : sortKeys) {
        const SlotColumn& values = slotCols[slotOf[col]];
        int c;
        if (!values.fastCompare(x, y, c)) c = compareStored(values.at(x), values.at(y), types[col]);
        if (desc) c = -c;
        if (c != 0) return c < 0;
    }
    return rowids[x] < rowids[y];
}

void Recordset::Impl::applySort() {
    order.clear();
    order.reserve(rowids.size());
    for (int i = 0; i < rowCount(); ++i)
        if (!dead[i]) order.push_back(i);
    for (const auto& k : sortKeys) loadSlot(k.first);
    const auto cmp = [this](int x, int y) { return less(x, y); };
    // Rows read through an index whose columns lead the sort arrive in order.
    if (!std::is_sorted(order.begin(), order.end(), cmp) && !(sortKeys.size() == 1 && sortByKeys()))
        std::sort(order.begin(), order.end(), cmp);
    unsortedTail = 0;
    keysEdited = false;
    orderKeys = sortKeys;
}

// One sort column of integers or dates (the time order of years of rows):
// the rows sorted as flat keys, in the order less() gives them.
bool Recordset::Impl::sortByKeys() {
    const auto [col, desc] = sortKeys.front();
    std::vector<std::uint64_t> keys;
    std::vector<std::uint8_t> present;
    if (!slotCols[slotOf[col]].orderKeys(keys, present)) return false;
    struct Entry {
        std::uint8_t nullRank;  // nulls first (last when descending)
        std::uint64_t rank;     // the value, reversed when descending
        qint64 rowid;
        int base;
    };
    std::vector<Entry> e;
    e.reserve(order.size());
    for (int b : order) {
        const std::uint8_t n = present[b];
        e.push_back({std::uint8_t(desc ? 1 - n : n), desc ? ~keys[b] : keys[b], rowids[b], b});
    }
    std::sort(e.begin(), e.end(), [](const Entry& x, const Entry& y) {
        if (x.nullRank != y.nullRank) return x.nullRank < y.nullRank;
        if (x.rank != y.rank) return x.rank < y.rank;
        return x.rowid < y.rowid;
    });
    for (size_t i = 0; i < e.size(); ++i) order[i] = e[i].base;
    return true;
}

// Moves the rows added since the last sort to their places.
void Recordset::Impl::placeTail() {
    if (unsortedTail <= 0) return;
    const auto cmp = [this](int x, int y) { return less(x, y); };
    std::vector<int> tail(order.end() - unsortedTail, order.end());
    order.resize(order.size() - size_t(unsortedTail));
    for (int b : tail) order.insert(std::upper_bound(order.begin(), order.end(), b, cmp), b);
    unsortedTail = 0;
}

class RecView : public RowView {
public:
    RecView(Recordset::Impl* d, int b, const std::vector<int>* seq, int i)
        : d_(d), b_(b), seq_(seq), i_(i) {}
    QVariant field(int index) const override {
        d_->checkColumn(index);
        return typedValue(d_->types[index], d_->stored(b_, index, seq_, i_));
    }
    QVariant field(const QString& name) const override { return field(d_->requireColumn(name)); }

private:
    Recordset::Impl* d_;
    int b_;
    const std::vector<int>* seq_;
    int i_;
};

void Recordset::Impl::applyFilter() {
    inView.assign(rowids.size(), 1);
    if (!filter) return;
    for (int i = 0; i < int(order.size()); ++i) {
        const int b = order[i];
        inView[b] = filter(RecView(this, b, &order, i)) ? 1 : 0;
    }
}

void Recordset::Impl::rebuildView() {
    view.clear();
    view.reserve(order.size());
    for (int b : order)
        if (inView[b]) view.push_back(b);
}

void Recordset::Impl::placeAt(int base) {
    const auto it = std::find(view.begin(), view.end(), base);
    if (it != view.end()) pos = int(it - view.begin());
}

// The row as the snapshot knows it: its rowid and its key columns.
QVariantList Recordset::Impl::identity(int b) const {
    QVariantList values{rowids[b]};
    for (int k : keys) values << unpackSlot(slotCols[slotOf[k]].at(b));
    return values;
}

// Runs an UPDATE or DELETE (`sql` up to its WHERE) on base row b alone. A row
// another program changed or deleted meanwhile takes nothing, and says so.
void Recordset::Impl::writeRow(const QString& sql, QVariantList params, int b) {
    if (changed.count(rowids[b])) throwRowChanged(table, conn->path());
    params << identity(b);
    conn->exec(sql + rowIdentityClause(cols, keys), params);
    if (conn->changes() == 0) throwRowChanged(table, conn->path());
}

int Recordset::Impl::currentBase() const {
    if (afterDelete || pos < 0 || pos >= int(view.size())) return -1;
    return view[pos];
}

// --- writing -----------------------------------------------------------------

void Recordset::Impl::flush() {
    if (mode == Mode::None) return;
    const QString t = quoteIdent(table);
    if (mode == Mode::Adding) {
        QStringList names, marks;
        QVariantList params;
        for (const auto& [col, v] : edits) {
            names << quoteIdent(cols[col]);
            marks << QStringLiteral("?");
            params << v;
        }
        if (names.isEmpty())
            conn->exec(QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(t));
        else
            conn->exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                           .arg(t, names.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
                       params);
        const qint64 rowid = conn->lastInsertRowId();
        QVariantList full(cols.size());
        for (const auto& [col, v] : edits) full[col] = v;
        // A key column left unset holds what the file's default gave it.
        QStringList unset;
        std::vector<int> unsetCols;
        for (int k : keys)
            if (!edits.count(k)) unset << quoteIdent(cols[k]), unsetCols.push_back(k);
        if (!unset.isEmpty()) {
            conn->run(QStringLiteral("SELECT %1 FROM %2 WHERE rowid=?")
                          .arg(unset.join(QLatin1Char(',')), t),
                      {rowid}, [&](sqlite3_stmt* s) {
                          for (size_t i = 0; i < unsetCols.size(); ++i)
                              full[unsetCols[i]] = columnValue(s, int(i));
                      });
        }
        for (int c = 0; c < cols.size(); ++c)
            if (slotOf[c] >= 0) slotCols[slotOf[c]].push(packSlot(types[c], full[c]));
        if (cache.size() >= kCacheRows) cache.clear();
        cache[rowid] = full;
        rowids.push_back(rowid);
        dead.push_back(0);
        inView.push_back(1);
        order.push_back(rowCount() - 1);
        ++unsortedTail;
        view.push_back(rowCount() - 1);
        pos = int(view.size()) - 1;
    } else {
        const int b = currentBase();
        if (b < 0) raise(QStringLiteral("no current row to update"));
        QStringList sets;
        QVariantList params;
        for (const auto& [col, v] : edits) {
            sets << quoteIdent(cols[col]) + QStringLiteral("=?");
            params << v;
        }
        if (!sets.isEmpty()) {
            try {
                writeRow(
                    QStringLiteral("UPDATE %1 SET %2 WHERE ").arg(t, sets.join(QLatin1Char(','))),
                    params, b);
            } catch (const DbError& e) {
                // The edit was of a row that is no longer there to take it.
                if (e.kind() == ErrorKind::RowChanged) {
                    mode = Mode::None;
                    edits.clear();
                }
                throw;
            }
        }
        auto it = cache.find(rowids[b]);
        for (const auto& [col, v] : edits) {
            if (slotOf[col] >= 0) slotCols[slotOf[col]].set(b, packSlot(types[col], v));
            for (const auto& k : sortKeys) keysEdited = keysEdited || k.first == col;
            if (it != cache.end()) it->second[col] = v;
        }
    }
    mode = Mode::None;
    edits.clear();
}

// --- public ------------------------------------------------------------------

Recordset::Recordset() : d(std::make_unique<Impl>()) {}

Recordset::~Recordset() {
    try {
        close();
    } catch (...) {
    }
}

void Recordset::open(const QString& source, std::shared_ptr<Connection> conn, CursorType) {
    if (!conn) raise(QStringLiteral("no connection"));
    close();
    const QString name = conn->tableName(source);
    if (name.isEmpty())
        throw DbError(ErrorKind::TableMissing,
                      QStringLiteral("table %1 is missing").arg(source.trimmed()));
    auto fresh = std::make_unique<Impl>();
    fresh->conn = std::move(conn);
    fresh->source = source;
    fresh->table = name;
    fresh->loadSchema();
    fresh->keep = Impl::Keep::TableFirst;  // a sort before the first read keeps it current
    if (!fresh->lazy) fresh->ready();
    d = std::move(fresh);
}

void Recordset::openQuery(const QString& sql, const QVariantList& params,
                          std::shared_ptr<Connection> conn) {
    if (!conn) raise(QStringLiteral("no connection"));
    close();
    auto fresh = std::make_unique<Impl>();
    fresh->conn = std::move(conn);
    fresh->source = sql;
    fresh->params = params;
    fresh->readOnly = true;
    bool typed = false;
    Impl* f = fresh.get();
    f->conn->run(
        sql, params,
        [&](sqlite3_stmt* s) {
            const int cc = sqlite3_column_count(s);
            if (!typed) {
                for (int i = 0; i < cc; ++i) {
                    const char* decl = sqlite3_column_decltype(s, i);
                    f->types.push_back(decl ? columnTypeOf(QString::fromLatin1(decl))
                                            : ColumnType::Untyped);
                }
                f->slotCols.resize(cc);
                typed = true;
            }
            f->rowids.push_back(f->rowCount() + 1);
            for (int i = 0; i < cc; ++i) f->slotCols[i].push(columnValue(s, i));
        },
        &f->cols);
    f->types.resize(f->cols.size(), ColumnType::Untyped);
    f->slotCols.resize(f->cols.size());
    f->dead.assign(f->rowids.size(), 0);
    f->slotCount = int(f->cols.size());
    f->slotOf.resize(f->cols.size());
    f->isKey.assign(f->cols.size(), 0);
    for (int i = 0; i < f->slotCount; ++i) f->slotOf[i] = i;
    f->loaded = true;
    f->applySort();
    f->applyFilter();
    f->rebuildView();
    f->pos = f->view.empty() ? -1 : 0;
    d = std::move(fresh);
}

void Recordset::close() {
    if (!d->conn) return;
    // A pending edit is written, as a move would write it, rather than lost.
    if (d->mode != Impl::Mode::None) d->flush();
    d = std::make_unique<Impl>();
}

bool Recordset::isOpen() const {
    return d->isOpen();
}
QString Recordset::source() const {
    return d->source;
}
std::shared_ptr<Connection> Recordset::connection() const {
    return d->conn;
}

bool Recordset::bof() const {
    d->checkOpen();
    d->ready();
    return d->view.empty() || d->pos < 0;
}

bool Recordset::eof() const {
    d->checkOpen();
    d->ready();
    return d->view.empty() || d->pos >= int(d->view.size());
}

int Recordset::recordCount() const {
    d->checkOpen();
    d->ready();
    return int(d->view.size());
}

int Recordset::absolutePosition() const {
    d->checkOpen();
    d->ready();
    if (d->mode == Impl::Mode::Adding || d->pos < 0 || d->pos >= int(d->view.size())) return 0;
    return d->pos + 1;
}

void Recordset::setAbsolutePosition(int position) {
    d->checkOpen();
    d->ready();
    d->flush();
    if (position < 1 || position > int(d->view.size()))
        raise(QStringLiteral("position %1 out of range 1..%2").arg(position).arg(d->view.size()));
    d->pos = position - 1;
    d->afterDelete = false;
}

void Recordset::moveFirst() {
    d->checkOpen();
    if (!d->loaded || d->orderStale) {
        // Nothing to write; the first row of the order becomes current once read.
        d->keep = Impl::Keep::First;
        d->keepBase = -1;
        return;
    }
    d->flush();
    d->pos = d->view.empty() ? -1 : 0;
    d->afterDelete = false;
}

void Recordset::moveLast() {
    d->checkOpen();
    d->ready();
    d->flush();
    d->pos = d->view.empty() ? -1 : int(d->view.size()) - 1;
    d->afterDelete = false;
}

void Recordset::moveNext() {
    d->checkOpen();
    d->ready();
    d->flush();
    // After a delete the successor already sits at pos. At EOF the cursor
    // stays put rather than failing a loop that overshoots.
    if (d->afterDelete)
        d->afterDelete = false;
    else if (d->pos < int(d->view.size()))
        ++d->pos;
}

void Recordset::movePrevious() {
    d->checkOpen();
    d->ready();
    d->flush();
    d->afterDelete = false;
    if (d->pos >= 0) --d->pos;
}

int Recordset::fieldCount() const {
    d->checkOpen();
    return int(d->cols.size());
}

QString Recordset::fieldName(int index) const {
    d->checkOpen();
    d->checkColumn(index);
    return d->cols[index];
}

int Recordset::fieldIndex(const QString& name) const {
    d->checkOpen();
    return d->columnIndex(name);
}

QVariant Recordset::field(int index) const {
    d->checkOpen();
    d->checkColumn(index);
    d->ready();
    if (d->mode != Impl::Mode::None) {
        const auto it = d->edits.find(index);
        if (it != d->edits.end()) return typedValue(d->types[index], it->second);
        if (d->mode == Impl::Mode::Adding) return {};
    }
    if (d->afterDelete)
        raise(QStringLiteral("the current row of %1 was deleted").arg(d->source.trimmed()));
    const int b = d->currentBase();
    if (b < 0) raise(QStringLiteral("BOF or EOF in %1").arg(d->source.trimmed()));
    return typedValue(d->types[index], d->stored(b, index, &d->view, d->pos));
}

QVariant Recordset::field(const QString& name) const {
    d->checkOpen();
    return field(d->requireColumn(name));
}

void Recordset::setField(int index, const QVariant& value) {
    d->checkOpen();
    d->checkColumn(index);
    if (d->readOnly) raise(QStringLiteral("a query snapshot is read-only"));
    d->ready();
    if (d->mode == Impl::Mode::None) {
        if (d->currentBase() < 0)
            raise(QStringLiteral("BOF or EOF in %1").arg(d->source.trimmed()));
        d->mode = Impl::Mode::Editing;
    }
    d->edits[index] = storedValue(d->types[index], value);
}

void Recordset::setField(const QString& name, const QVariant& value) {
    d->checkOpen();
    setField(d->requireColumn(name), value);
}

void Recordset::addNew() {
    d->checkOpen();
    if (d->readOnly) raise(QStringLiteral("a query snapshot is read-only"));
    d->ready();
    d->flush();
    d->posBeforeAdd = d->pos;
    d->afterDelete = false;
    d->mode = Impl::Mode::Adding;
    d->edits.clear();
}

void Recordset::update() {
    d->checkOpen();
    d->flush();
}

void Recordset::cancelUpdate() {
    d->checkOpen();
    if (d->mode == Impl::Mode::Adding) d->pos = d->posBeforeAdd;
    d->mode = Impl::Mode::None;
    d->edits.clear();
}

void Recordset::deleteCurrent() {
    d->checkOpen();
    if (d->readOnly) raise(QStringLiteral("a query snapshot is read-only"));
    if (d->mode == Impl::Mode::Adding) {
        cancelUpdate();
        return;
    }
    d->ready();
    d->mode = Impl::Mode::None;
    d->edits.clear();
    const int b = d->currentBase();
    if (b < 0) raise(QStringLiteral("BOF or EOF in %1").arg(d->source.trimmed()));
    d->writeRow(QStringLiteral("DELETE FROM %1 WHERE ").arg(quoteIdent(d->table)), {}, b);
    d->dead[b] = 1;
    d->cache.erase(d->rowids[b]);
    // Searched from the end: the station deletes its newest rows.
    const auto it = std::find(d->order.rbegin(), d->order.rend(), b);
    if (int(it - d->order.rbegin()) < d->unsortedTail) --d->unsortedTail;
    d->order.erase(std::next(it).base());
    d->view.erase(d->view.begin() + d->pos);
    d->afterDelete = true;
}

void Recordset::setSort(const QString& sort) {
    d->checkOpen();
    d->flush();
    std::vector<std::pair<int, bool>> keys;
    for (const QString& part : sort.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        QStringList words = part.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (words.isEmpty()) continue;
        bool desc = false;
        if (words.size() == 2) {
            const QString dir = words[1].toLower();
            if (dir == QLatin1String("desc"))
                desc = true;
            else if (dir != QLatin1String("asc"))
                raise(QStringLiteral("bad sort \"%1\"").arg(sort));
        } else if (words.size() > 2) {
            raise(QStringLiteral("bad sort \"%1\"").arg(sort));
        }
        QString name = words[0];
        if (name.startsWith(QLatin1Char('[')) && name.endsWith(QLatin1Char(']')))
            name = name.mid(1, name.size() - 2);
        keys.emplace_back(d->requireColumn(name), desc);
    }
    d->sortKeys = keys;
    d->sortText = sort;
    // Not read yet: the order is made when the rows are.
    if (!d->loaded) return;
    const int current =
        d->orderStale ? (d->keep == Impl::Keep::Row ? d->keepBase : -1) : d->currentBase();
    // The order in effect costs nothing; rows added since only move to their
    // places. A sort asked for and taken back before anything read the rows
    // leaves the order as it was.
    constexpr int kTailPlaced = 256;
    if (keys == d->orderKeys && !d->keysEdited && d->unsortedTail <= kTailPlaced) {
        const bool wasStale = d->orderStale;
        d->orderStale = false;
        d->keep = Impl::Keep::First;
        d->keepBase = -1;
        d->afterDelete = false;
        if (d->unsortedTail > 0) {
            d->placeTail();
            d->rebuildView();
            d->pos = d->view.empty() ? -1 : 0;
            if (current >= 0) d->placeAt(current);
        } else if (wasStale) {
            d->pos = current >= 0 ? d->stalePos : (d->view.empty() ? -1 : 0);
        } else if (current < 0) {
            d->pos = d->view.empty() ? -1 : 0;
        }
        return;
    }
    if (!d->orderStale) {
        d->orderStale = true;
        d->keep = current >= 0 ? Impl::Keep::Row : Impl::Keep::First;
        d->keepBase = current;
        d->stalePos = d->pos;
    }
}

QString Recordset::sort() const {
    return d->sortText;
}

void Recordset::setFilter(RowPredicate predicate) {
    d->checkOpen();
    d->ready();
    d->flush();
    d->filter = std::move(predicate);
    d->applyFilter();
    d->rebuildView();
    d->pos = d->view.empty() ? -1 : 0;
    d->afterDelete = false;
}

void Recordset::filterEquals(const QString& column, const QVariant& value) {
    d->checkOpen();
    const int col = d->requireColumn(column);
    setFilter([col, value](const RowView& r) { return valuesEqual(r.field(col), value); });
}

bool Recordset::find(RowPredicate predicate) {
    d->checkOpen();
    d->ready();
    d->flush();
    int start = std::max(d->pos, 0);
    d->afterDelete = false;
    for (int i = start; i < int(d->view.size()); ++i) {
        if (predicate(RecView(d.get(), d->view[i], &d->view, i))) {
            d->pos = i;
            return true;
        }
    }
    d->pos = int(d->view.size());
    return false;
}

bool Recordset::findEquals(const QString& column, const QVariant& value) {
    d->checkOpen();
    const int col = d->requireColumn(column);
    return find([col, value](const RowView& r) { return valuesEqual(r.field(col), value); });
}

void Recordset::requery() {
    d->checkOpen();
    d->flush();
    if (d->readOnly) {
        const QString sql = d->source;
        const QVariantList params = d->params;
        auto conn = d->conn;
        auto sortText = d->sortText;
        auto filter = d->filter;
        openQuery(sql, params, conn);
        if (!sortText.isEmpty()) setSort(sortText);
        if (filter) setFilter(filter);
        return;
    }
    // Read again when next needed, the first row current (at once for a
    // small table).
    d->unload(Impl::Keep::First);
    if (!d->lazy) d->ready();
}

}  // namespace db
