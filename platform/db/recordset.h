// A recordset over one table or query of a station database: a client-side
// snapshot with a current row, as the station's windows use it. Rows are read
// when the recordset opens, except in a table with binary columns (the
// measurements, which grow for years): there only the keys of an index are
// read, when a row, a count or a position is first needed, and the rest of a
// row when it is looked at. A sort is applied when the rows are next needed,
// and costs nothing when it is already in effect. The program's own writes
// through AddNew/Update/Delete go to the file at once and show in the
// snapshot; other writers' rows show after Requery.
//
// Field values come back typed by the table's declared column types:
// INTEGER(16)/LONG/BYTE → int, SINGLE → float, DOUBLE → double, BOOLEAN → bool
// (stored as -1/0), DATE → QDateTime (stored as "yyyy-MM-dd hh:mm:ss"),
// TEXT → QString, BINARY → QByteArray, NULL → invalid QVariant; a value the
// type cannot hold as stored comes back as stored (db::typedValue).
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>

#include "platform/db/connection.h"

namespace db {

enum class CursorType { Dynamic = 2, Static = 3 };

class Recordset;

// Read access to one row, for filters and finds.
class RowView {
public:
    virtual ~RowView() = default;
    virtual QVariant field(int index) const = 0;
    virtual QVariant field(const QString& name) const = 0;
};

using RowPredicate = std::function<bool(const RowView&)>;

class Recordset : public RowView {
public:
    Recordset();
    ~Recordset() override;

    // `source` is a table name as the caller spells it (surrounding blanks and
    // letter case do not matter). Throws DbError(TableMissing) when the file
    // has no such table.
    void open(const QString& source, std::shared_ptr<Connection> conn,
              CursorType cursor = CursorType::Dynamic);
    // A read-only snapshot of a SELECT with bound parameters (all rows held).
    void openQuery(const QString& sql, const QVariantList& params,
                   std::shared_ptr<Connection> conn);
    void close();
    bool isOpen() const;
    QString source() const;
    std::shared_ptr<Connection> connection() const;

    // Position. AbsolutePosition counts from 1; 0 when BOF or EOF.
    bool bof() const;
    bool eof() const;
    int recordCount() const;
    int absolutePosition() const;
    void setAbsolutePosition(int position);
    void moveFirst();
    void moveLast();
    void moveNext();
    void movePrevious();

    // Fields of the current row (or of the row being added). Reading with no
    // current row throws DbError(Other) ("BOF or EOF").
    int fieldCount() const;
    QString fieldName(int index) const;
    int fieldIndex(const QString& name) const;  // case-insensitive; -1 when none
    QVariant field(int index) const override;
    QVariant field(const QString& name) const override;
    void setField(int index, const QVariant& value);
    void setField(const QString& name, const QVariant& value);

    // Editing, written through to the file.
    void addNew();  // starts a new row (all NULL) that becomes current
    void update();  // writes the new row or the edited fields
    void cancelUpdate();
    void deleteCurrent();  // the current row; the position stays on its place
    // Throws DbError(RowChanged) unless the file still holds the current row
    // as this snapshot read it, every column held in memory alike (in a table
    // of blobs only the index's columns are held). For a write that rests on
    // the row's values, not only on which row it is.
    void requireUnchanged() const;

    // "col [ASC|DESC], col2 ..."; empty: table order. Keeps the current row.
    // Rows added since the order was made move to their places.
    void setSort(const QString& sort);
    QString sort() const;
    // Only rows that match; nullptr clears. Moves to the first row.
    void setFilter(RowPredicate predicate);
    void filterEquals(const QString& column, const QVariant& value);
    // From the current row forward (including it): the first row matching;
    // EOF when none.
    bool find(RowPredicate predicate);
    bool findEquals(const QString& column, const QVariant& value);

    // Reads the rows again from the file (sort and filter kept), first row
    // current; a table read on first use drops its rows until then.
    void requery();

    struct Impl;

private:
    std::unique_ptr<Impl> d;
};

}  // namespace db
