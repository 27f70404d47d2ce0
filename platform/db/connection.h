// One connection to a station database file: SQLite through SQLCipher.
// The main database is keyed (encrypted); companion files are plain. Every
// file keeps the rollback journal with full sync, so between transactions the
// file alone holds every committed row. Several connections to one file may be
// open at once; each has a busy timeout and leaves no statement open between
// calls (a reader would hold up every writer of the file), so none blocks the
// others across event-loop turns. SQL always binds its parameters.
#pragma once

#include <sys/types.h>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>

struct sqlite3;
struct sqlite3_stmt;

namespace db {

enum class ErrorKind {
    Missing,       // the file does not exist
    Locked,        // another program holds the file locked (busy after the timeout)
    WrongKey,      // key missing or wrong, or not a database at all
    NoAccess,      // the file is there but this user may not read it (its permissions)
    TableMissing,  // a table the station needs is not in the file
    Damaged,       // a page of an opened file does not read back (corrupt)
    ReadOnly,      // the file or its folder cannot be written
    DiskFull,      // the disk (or the file's page limit) has no room for a write
    RowChanged,    // a recordset's row was changed or deleted by another program
    Other,
};

// A failure of the database. Its message is the keeper's words (the cause in
// Chinese, the file as it lies on disk) and may be shown as it stands; the
// detail (the statement and the database engine's own text) is for whoever
// debugs the station and is never shown to a keeper.
class DbError : public std::runtime_error {
public:
    DbError(ErrorKind kind, const QString& message, const QString& path = QString(),
            const QString& detail = QString())
        : std::runtime_error(message.toStdString()),
          kind_(kind),
          message_(message),
          path_(path),
          detail_(detail) {}
    ErrorKind kind() const { return kind_; }
    QString message() const { return message_; }
    QString path() const { return path_; }      // the database file, when known
    QString detail() const { return detail_; }  // technical; "" when there is none

private:
    ErrorKind kind_;
    QString message_;
    QString path_;
    QString detail_;
};

using Row = QVariantList;

class Connection {
public:
    // Opens `path`. With a non-empty key the file is keyed with it (and must
    // decrypt with it); with an empty key the file is plain SQLite.
    // create=false: a missing file is ErrorKind::Missing. A file another
    // connection keeps locked longer than `busyTimeoutMs` is ErrorKind::Locked;
    // a negative timeout is five seconds on the scaled clock. Every
    // connection opens through the gate of log_gate.h: while one stands for
    // the file, SQLite is handed the name the file was judged by, a file
    // other than the one judged (under either name) is not opened, the
    // first read gives way at once (or waits only what is left of the
    // check's wait), and the gate's lock goes after it.
    static std::shared_ptr<Connection> open(const QString& path, const QString& key,
                                            bool create = false, int busyTimeoutMs = -1);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    QString path() const { return path_; }
    bool keyed() const { return keyed_; }
    // How many connections of this process have the file `path` names open
    // (by the file, whatever name each was opened by). What another program
    // has open is platform/db/file_holders.h's to tell.
    static int openInThisProcess(const QString& path);
    // True when the file could only be opened for reading (its permissions,
    // a read-only medium): every write would fail.
    bool readOnly() const;

    // Closes the file; later calls throw. The destructor closes too.
    void close();
    bool isOpen() const { return db_ != nullptr; }

    // Parameters bind by type: bool as -1/0, float at single precision,
    // QDateTime/QDate as "yyyy-MM-dd hh:mm:ss" text, QByteArray as a blob.
    // Without parameters `sql` may hold several statements.
    void exec(const QString& sql, const QVariantList& params = {});
    // All rows of a query, typed like Recordset fields where a column has a
    // declared type (expressions by their stored value); `columns` (when
    // given) receives the column names.
    QList<Row> query(const QString& sql, const QVariantList& params = {},
                     QStringList* columns = nullptr);
    QVariant scalar(const QString& sql, const QVariantList& params = {});
    qint64 lastInsertRowId() const;
    int changes() const;

    bool hasTable(const QString& name) const;           // case-insensitive
    QString tableName(const QString& name) const;       // the spelling in the file, "" when none
    QStringList columnsOf(const QString& table) const;  // in table order
    QStringList declaredTypesOf(const QString& table) const;

    void begin();
    void commit();
    void rollback();

    sqlite3* handle() const { return db_; }

    // Runs `sql`, calling `onRow` with the live statement for every row.
    // The statement is finalized before this returns.
    void run(const QString& sql, const QVariantList& params,
             const std::function<void(sqlite3_stmt*)>& onRow, QStringList* columns = nullptr);

private:
    Connection();
    [[noreturn]] void fail(int rc, const QString& what) const;
    void check() const;
    sqlite3* db_ = nullptr;
    QString path_;
    bool keyed_ = false;
    bool readable_ = false;  // page 1 decrypted: later read failures are damage, not the key
    int busyTimeoutMs_ = 0;
    std::optional<std::pair<dev_t, ino_t>> file_;  // the file opened, while open
    friend void useRollbackJournal(Connection& c);
};

// Rolls back unless commit() was called.
class Transaction {
public:
    explicit Transaction(Connection& c) : c_(c) { c_.begin(); }
    ~Transaction() {
        if (!done_) try {
                c_.rollback();
            } catch (...) {
            }
    }
    void commit() {
        c_.commit();
        done_ = true;
    }

private:
    Connection& c_;
    bool done_ = false;
};

// Dates are stored as sortable text.
QString toDbDate(const QDateTime& t);  // "yyyy-MM-dd hh:mm:ss"
QDateTime fromDbDate(const QVariant& v);

}  // namespace db
