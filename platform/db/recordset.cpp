// The public face of a recordset: opening, positions, fields and the calls
// that edit, sort, filter and find, each bringing the rows up to date first.
// The work is done by Recordset::Impl (recordset_impl.h).
#include "platform/db/recordset.h"

#include "platform/db/recordset_impl.h"

namespace db {

// The Impl is never null, even before open or after close, so every member dereferences d without
// checking; an Impl without a connection is what makes isOpen false.
Recordset::Recordset() : d(std::make_unique<Impl>()) {}

// close can throw, because it writes a pending edit and the write can fail. The destructor
// swallows that, since a throwing destructor would terminate the program.
Recordset::~Recordset() {
    try {
        close();
    } catch (...) {
    }
}

// The new Impl is fully built before it replaces d. If the table is missing, or if loadSchema or
// ready throws, the recordset stays closed, because close has already run.
void Recordset::open(const QString& source, std::shared_ptr<Connection> conn, CursorType) {
    if (!conn) raise(kInternalText, QStringLiteral("no connection"));
    close();
    const QString name = conn->tableName(source);
    if (name.isEmpty())
        throw DbError(ErrorKind::TableMissing,
                      messageOf(ErrorKind::TableMissing, conn->path(), source.trimmed()),
                      conn->path());
    auto fresh = std::make_unique<Impl>();
    fresh->conn = std::move(conn);
    fresh->source = source;
    fresh->table = name;
    fresh->loadSchema();
    fresh->keep = Impl::Keep::TableFirst;  // a sort before the first read keeps it current
    // loadSchema decides lazy. A lazy table reads nothing here and waits for the first ready; any
    // other table reads its rows now.
    if (!fresh->lazy) fresh->ready();
    d = std::move(fresh);
}

// A fresh Impl has no sort keys or filter, so applySort and applyFilter here only build the plain
// order and a view of every row.
void Recordset::openQuery(const QString& sql, const QVariantList& params,
                          std::shared_ptr<Connection> conn) {
    if (!conn) raise(kInternalText, QStringLiteral("no connection"));
    close();
    auto fresh = std::make_unique<Impl>();
    fresh->conn = std::move(conn);
    fresh->source = sql;
    fresh->params = params;
    fresh->readOnly = true;
    fresh->loadQuery();
    fresh->applySort();
    fresh->applyFilter();
    fresh->rebuildView();
    // The first row becomes current, or BOF (-1) when the query returned no rows.
    fresh->pos = fresh->view.empty() ? -1 : 0;
    d = std::move(fresh);
}

void Recordset::close() {
    // Closing a set that was never opened, or is already closed, does nothing.
    if (!d->conn) return;
    // A pending edit is written, as a move would write it, rather than lost.
    if (d->mode != Impl::Mode::None) d->flush();
    // A new, empty Impl drops the rows, sort text and filter, and isOpen turns false.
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
    // An empty set reports both BOF and EOF.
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
    // While a row is being added, or at BOF or EOF, the position is 0. Otherwise pos is 0-based:
    // pos 2 of 5 rows gives 3.
    if (d->mode == Impl::Mode::Adding || d->pos < 0 || d->pos >= int(d->view.size())) return 0;
    return d->pos + 1;
}

void Recordset::setAbsolutePosition(int position) {
    d->checkOpen();
    d->ready();
    // The pending edit is written before the range is checked, so it is saved even when the
    // position is refused. For example, position 5 with 4 rows raises after the flush.
    d->flush();
    if (position < 1 || position > int(d->view.size()))
        raise(QStringLiteral("记录位置超出范围"),
              QStringLiteral("position %1 out of range 1..%2").arg(position).arg(d->view.size()));
    d->pos = position - 1;
    d->afterDelete = false;
}

void Recordset::moveFirst() {
    d->checkOpen();
    // With unread rows or a pending sort, moveFirst only records that the first row should become
    // current. A lazy table is therefore not read just to move.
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
    // Stops at BOF (-1). From EOF (pos == size) it lands on the last row.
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
    // A pending value wins. On a row being added, a column that was never set reads as null rather
    // than as the row under the cursor.
    if (d->mode != Impl::Mode::None) {
        const auto it = d->edits.find(index);
        if (it != d->edits.end()) return typedValue(d->types[index], it->second);
        if (d->mode == Impl::Mode::Adding) return {};
    }
    // This is checked before currentBase, which also returns -1 after a delete, so that a deleted
    // row gets its own message.
    if (d->afterDelete)
        raise(QStringLiteral("当前记录已被删除"),
              QStringLiteral("the current row of %1 was deleted").arg(d->source.trimmed()));
    const int b = d->currentBase();
    if (b < 0)
        raise(QStringLiteral("没有当前记录"),
              QStringLiteral("BOF or EOF in %1").arg(d->source.trimmed()));
    // view and pos go along so that an on-demand read can fetch the rows that follow in the
    // current order.
    return typedValue(d->types[index], d->stored(b, index, &d->view, d->pos));
}

QVariant Recordset::field(const QString& name) const {
    d->checkOpen();
    return field(d->requireColumn(name));
}

void Recordset::setField(int index, const QVariant& value) {
    d->checkOpen();
    d->checkColumn(index);
    if (d->readOnly) raise(kInternalText, QStringLiteral("a query snapshot is read-only"));
    d->ready();
    if (d->mode == Impl::Mode::None) {
        if (d->currentBase() < 0)
            raise(QStringLiteral("没有当前记录"),
                  QStringLiteral("BOF or EOF in %1").arg(d->source.trimmed()));
        // The first setField on an existing row starts an edit. Nothing reaches the file until a
        // flush (update, a move, close and so on).
        d->mode = Impl::Mode::Editing;
    }
    // Setting the same column again replaces the earlier pending value.
    d->edits[index] = storedValue(d->types[index], value);
}

void Recordset::setField(const QString& name, const QVariant& value) {
    d->checkOpen();
    setField(d->requireColumn(name), value);
}

void Recordset::addNew() {
    d->checkOpen();
    if (d->readOnly) raise(kInternalText, QStringLiteral("a query snapshot is read-only"));
    d->ready();
    d->flush();
    // Kept so that cancelUpdate can go back to the row that was current before the add.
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
    // Cancelling writes nothing. Only an add moves the position back.
    if (d->mode == Impl::Mode::Adding) d->pos = d->posBeforeAdd;
    d->mode = Impl::Mode::None;
    d->edits.clear();
}

void Recordset::deleteCurrent() {
    d->checkOpen();
    if (d->readOnly) raise(kInternalText, QStringLiteral("a query snapshot is read-only"));
    // A row being added is not in the file yet, so deleting it only abandons it.
    if (d->mode == Impl::Mode::Adding) {
        cancelUpdate();
        return;
    }
    d->ready();
    d->mode = Impl::Mode::None;
    d->edits.clear();
    // deleteRow leaves the successor at pos with afterDelete set. The next moveNext stays on that
    // successor.
    d->deleteRow();
}

void Recordset::requireUnchanged() const {
    d->checkOpen();
    if (d->readOnly) raise(kInternalText, QStringLiteral("a query snapshot is read-only"));
    d->ready();
    const int b = d->currentBase();
    if (b < 0)
        raise(QStringLiteral("没有当前记录"),
              QStringLiteral("BOF or EOF in %1").arg(d->source.trimmed()));
    d->requireUnchanged(b);
}

void Recordset::setSort(const QString& sort) {
    d->checkOpen();
    // The flush comes first so that an edit of a sort column sets keysEdited before changeSort
    // looks at it.
    d->flush();
    // The text is parsed before sortText changes, so a bad sort raises and leaves the previous
    // sort text in place.
    const SortKeys keys = d->parseSort(sort);
    d->sortText = sort;
    d->changeSort(keys);
}

QString Recordset::sort() const {
    return d->sortText;
}

void Recordset::setFilter(RowPredicate predicate) {
    d->checkOpen();
    d->ready();
    d->flush();
    d->filter = std::move(predicate);
    // The filter is applied to the whole order at once, and the first passing row becomes current.
    d->applyFilter();
    d->rebuildView();
    d->pos = d->view.empty() ? -1 : 0;
    d->afterDelete = false;
}

void Recordset::filterEquals(const QString& column, const QVariant& value) {
    d->checkOpen();
    const int col = d->requireColumn(column);
    // The column index and the value are captured by copy, so the filter does not depend on the
    // caller's arguments after this call.
    setFilter([col, value](const RowView& r) { return valuesEqual(r.field(col), value); });
}

bool Recordset::find(RowPredicate predicate) {
    d->checkOpen();
    d->ready();
    d->flush();
    // The search starts at the current row, or at the first row from BOF. A miss leaves the set at
    // EOF.
    return d->findFrom(predicate);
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
        // These are copied because openQuery's close replaces d, which destroys the members they
        // come from.
        const QString sql = d->source;
        const QVariantList params = d->params;
        auto conn = d->conn;
        auto sortText = d->sortText;
        auto filter = d->filter;
        openQuery(sql, params, conn);
        // The fresh snapshot has no sort or filter, so the saved ones are applied again.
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
