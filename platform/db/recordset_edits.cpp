// The writes through a recordset: a new row (AddNew/Update), the edited
// fields of the current row, a delete. Each goes to the file at once, names
// its row by rowid and key columns, and shows in the snapshot. And the check
// that a row is still as the snapshot read it, for writes that rest on it.
#include <sqlcipher/sqlite3.h>

#include <algorithm>
#include <iterator>

#include "platform/db/recordset_impl.h"
#include "platform/db/row_identity.h"
#include "platform/db/sql_names.h"

namespace db {

// Writes the pending new row or edit, if any.
void Recordset::Impl::flush() {
    if (mode == Mode::None) return;
    if (mode == Mode::Adding)
        insertRow();
    else
        updateRow();
    mode = Mode::None;
    edits.clear();
}

// The new row goes to the file and to the end of the order (its place comes
// with the next sort), and becomes current.
void Recordset::Impl::insertRow() {
    const QString t = quoteIdent(table);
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
        conn->run(
            QStringLiteral("SELECT %1 FROM %2 WHERE rowid=?").arg(unset.join(QLatin1Char(',')), t),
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
}

// The edited fields of the current row go to the file and into the snapshot.
void Recordset::Impl::updateRow() {
    const int b = currentBase();
    if (b < 0) raise(QStringLiteral("没有当前记录"), QStringLiteral("no current row to update"));
    QStringList sets;
    QVariantList params;
    for (const auto& [col, v] : edits) {
        sets << quoteIdent(cols[col]) + QStringLiteral("=?");
        params << v;
    }
    if (!sets.isEmpty()) {
        try {
            writeRow(QStringLiteral("UPDATE %1 SET %2 WHERE ")
                         .arg(quoteIdent(table), sets.join(QLatin1Char(','))),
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

// The current row leaves the file and the order; its successor takes its
// place in the view.
void Recordset::Impl::deleteRow() {
    const int b = currentBase();
    if (b < 0)
        raise(QStringLiteral("没有当前记录"),
              QStringLiteral("BOF or EOF in %1").arg(source.trimmed()));
    writeRow(QStringLiteral("DELETE FROM %1 WHERE ").arg(quoteIdent(table)), {}, b);
    dead[b] = 1;
    cache.erase(rowids[b]);
    // Searched from the end: the station deletes its newest rows.
    const auto it = std::find(order.rbegin(), order.rend(), b);
    if (int(it - order.rbegin()) < unsortedTail) --unsortedTail;
    order.erase(std::next(it).base());
    view.erase(view.begin() + pos);
    afterDelete = true;
}

// The row as the snapshot knows it: its rowid and its key columns.
QVariantList Recordset::Impl::identity(int b) const {
    QVariantList values{rowids[b]};
    for (int k : keys) values << unpackSlot(slotCols[slotOf[k]].at(b));
    return values;
}

// Base row b as the file holds it now against every column the snapshot
// holds of it; a row gone, or one whose values differ, was changed by
// another program.
void Recordset::Impl::requireUnchanged(int b) const {
    if (changed.count(rowids[b])) throwRowChanged(table, conn->path());
    QStringList sel;
    std::vector<int> heldCols;
    for (int c = 0; c < cols.size(); ++c)
        if (slotOf[c] >= 0) sel << quoteIdent(cols[c]), heldCols.push_back(c);
    if (sel.isEmpty()) sel << QStringLiteral("1");
    bool same = false;
    conn->run(QStringLiteral("SELECT %1 FROM %2 WHERE rowid=?")
                  .arg(sel.join(QLatin1Char(',')), quoteIdent(table)),
              {rowids[b]}, [&](sqlite3_stmt* s) {
                  same = true;
                  for (size_t i = 0; i < heldCols.size() && same; ++i)
                      same = sameStored(columnValue(s, int(i)),
                                        unpackSlot(slotCols[slotOf[heldCols[i]]].at(b)));
              });
    if (!same) throwRowChanged(table, conn->path());
}

// Runs an UPDATE or DELETE (`sql` up to its WHERE) on base row b alone. A row
// another program changed or deleted meanwhile takes nothing, and says so.
void Recordset::Impl::writeRow(const QString& sql, QVariantList params, int b) {
    if (changed.count(rowids[b])) throwRowChanged(table, conn->path());
    params << identity(b);
    conn->exec(sql + rowIdentityClause(cols, keys), params);
    if (conn->changes() == 0) throwRowChanged(table, conn->path());
}

}  // namespace db
