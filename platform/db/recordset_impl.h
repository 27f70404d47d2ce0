// The inside of a Recordset, private to platform/db (callers include
// recordset.h): its rows (recordset_rows.cpp), their order and filter
// (recordset_order.cpp) and its writes (recordset_edits.cpp).
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <map>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/db/connection.h"
#include "platform/db/db_failure.h"
#include "platform/db/recordset.h"
#include "platform/db/slot_column.h"
#include "platform/db/value_codec.h"

namespace db {

// Rows whose columns are not held in memory are read this many at a time,
// following the order being walked, and kept in a small cache.
inline constexpr int kFetchAhead = 48;
inline constexpr size_t kCacheRows = 1024;

// A recordset used as it cannot be (no current row, a closed set, a field it
// has not): the keeper's words, and what happened for whoever debugs it.
[[noreturn]] inline void raise(const QString& message, const QString& detail) {
    throw DbError(ErrorKind::Other, message, QString(), detail);
}

// A stored value as a slot holds it (a date text packed into a number) and
// back (recordset_rows.cpp).
QVariant packSlot(ColumnType t, const QVariant& v);
QVariant unpackSlot(const QVariant& v);

using SortKeys = std::vector<std::pair<int, bool>>;  // column, descending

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
    SortKeys sortKeys;
    RowPredicate filter;
    // A sort asked for is applied when the rows are next needed; until then
    // `order` is stale and `keep` says which row becomes current.
    bool orderStale = false;
    enum class Keep { First, TableFirst, Row } keep = Keep::First;
    int keepBase = -1;
    int stalePos = -1;   // pos when the order went stale
    SortKeys orderKeys;  // the sort `order` was made by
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
        if (!conn)
            raise(QStringLiteral("数据表没有打开"), QStringLiteral("the recordset is closed"));
    }
    int columnIndex(const QString& name) const {
        const QString n = name.trimmed();
        for (int i = 0; i < cols.size(); ++i)
            if (cols[i].compare(n, Qt::CaseInsensitive) == 0) return i;
        return -1;
    }
    int requireColumn(const QString& name) const {
        const int i = columnIndex(name);
        if (i < 0)
            raise(kInternalText,
                  QStringLiteral("no field %1 in %2").arg(name.trimmed(), source.trimmed()));
        return i;
    }
    void checkColumn(int i) const {
        if (i < 0 || i >= cols.size())
            raise(kInternalText,
                  QStringLiteral("field %1 out of range in %2").arg(i).arg(source.trimmed()));
    }
    int rowCount() const { return int(rowids.size()); }

    // The rows and reads on demand (recordset_rows.cpp).
    void clearRows();
    void loadSchema();
    void loadRows();
    void loadQuery();
    void ready();
    void unload(Keep k);
    void loadSlot(int col);
    void fetch(const std::vector<int>& bases);
    bool keysMatch(int b, sqlite3_stmt* s, int firstKey) const;
    const QVariantList& cachedRow(int b, const std::vector<int>* seq, int i);
    QVariant stored(int b, int col, const std::vector<int>* seq, int i);

    // Order, filter and finds (recordset_order.cpp).
    SortKeys parseSort(const QString& sort) const;
    void changeSort(const SortKeys& keys);
    bool less(int x, int y) const;
    void applySort();
    bool sortByKeys();
    void placeTail();
    void applyFilter();
    void rebuildView();
    void placeAt(int base);
    bool findFrom(const RowPredicate& predicate);
    int currentBase() const;

    // Writes (recordset_edits.cpp).
    void flush();
    void insertRow();
    void updateRow();
    void deleteRow();
    QVariantList identity(int b) const;
    void requireUnchanged(int b) const;
    void writeRow(const QString& sql, QVariantList params, int b);
};

// One row of a recordset as filters and finds read it; `seq` and `i` say
// where it stands in the order being walked, so reads on demand fetch ahead.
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

}  // namespace db
