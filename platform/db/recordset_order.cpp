// The order and filter over a recordset's rows: sort texts and keys, the
// comparison of rows, rows added since the last sort moved to their places by
// a binary search, the rows that pass the filter, and finds.
#include <algorithm>
#include <cstdint>

#include "platform/db/recordset_impl.h"

namespace db {

namespace {

bool isNull(const QVariant& v) {
    return !v.isValid() || v.isNull();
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

// "col [ASC|DESC], [col2] ..." as columns and directions.
SortKeys Recordset::Impl::parseSort(const QString& sort) const {
    SortKeys out;
    for (const QString& part : sort.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        QStringList words = part.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (words.isEmpty()) continue;
        bool desc = false;
        if (words.size() == 2) {
            const QString dir = words[1].toLower();
            if (dir == QLatin1String("desc"))
                desc = true;
            else if (dir != QLatin1String("asc"))
                raise(kInternalText, QStringLiteral("bad sort \"%1\"").arg(sort));
        } else if (words.size() > 2) {
            raise(kInternalText, QStringLiteral("bad sort \"%1\"").arg(sort));
        }
        QString name = words[0];
        if (name.startsWith(QLatin1Char('[')) && name.endsWith(QLatin1Char(']')))
            name = name.mid(1, name.size() - 2);
        out.emplace_back(requireColumn(name), desc);
    }
    return out;
}

// Takes a sort, keeping the current row. The order in effect costs nothing;
// rows added since only move to their places. Any other order is made when
// the rows are next needed.
void Recordset::Impl::changeSort(const SortKeys& keys) {
    sortKeys = keys;
    // Not read yet: the order is made when the rows are.
    if (!loaded) return;
    const int current = orderStale ? (keep == Keep::Row ? keepBase : -1) : currentBase();
    // A sort asked for and taken back before anything read the rows leaves
    // the order as it was.
    constexpr int kTailPlaced = 256;
    if (keys == orderKeys && !keysEdited && unsortedTail <= kTailPlaced) {
        const bool wasStale = orderStale;
        orderStale = false;
        keep = Keep::First;
        keepBase = -1;
        afterDelete = false;
        if (unsortedTail > 0) {
            placeTail();
            rebuildView();
            pos = view.empty() ? -1 : 0;
            if (current >= 0) placeAt(current);
        } else if (wasStale) {
            pos = current >= 0 ? stalePos : (view.empty() ? -1 : 0);
        } else if (current < 0) {
            pos = view.empty() ? -1 : 0;
        }
        return;
    }
    if (!orderStale) {
        orderStale = true;
        keep = current >= 0 ? Keep::Row : Keep::First;
        keepBase = current;
        stalePos = pos;
    }
}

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

// From the current row forward (including it): the first row that matches
// becomes current; EOF when none does.
bool Recordset::Impl::findFrom(const RowPredicate& predicate) {
    const int start = std::max(pos, 0);
    afterDelete = false;
    for (int i = start; i < int(view.size()); ++i) {
        if (predicate(RecView(this, view[i], &view, i))) {
            pos = i;
            return true;
        }
    }
    pos = int(view.size());
    return false;
}

int Recordset::Impl::currentBase() const {
    if (afterDelete || pos < 0 || pos >= int(view.size())) return -1;
    return view[pos];
}

}  // namespace db
