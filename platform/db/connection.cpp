#include "platform/db/connection.h"

#include <sqlcipher/sqlite3.h>
#include <sys/stat.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <mutex>
#include <optional>
#include <set>

#include "platform/clock.h"
#include "platform/db/db_failure.h"
#include "platform/db/file_locks.h"
#include "platform/db/log_gate.h"
#include "platform/db/sql_names.h"
#include "platform/db/value_codec.h"
#include "platform/os_error_text.h"

namespace db {

namespace {

// Finalizes the statement whatever happens, so nothing stays open between calls.
struct Stmt {
    sqlite3_stmt* s = nullptr;
    ~Stmt() { sqlite3_finalize(s); }
};

// Five seconds, as long as the keeper waits for another program to let go.
constexpr double kBusySeconds = 5.0;

// The result code behind an error a SQL function passed on as text (SQLCipher's
// export reports the attached file's full disk as a plain SQLITE_ERROR with
// SQLite's own words for it).
int causeOf(int rc, const QString& message) {
    if ((rc & 0xff) != SQLITE_ERROR) return rc;
    for (const int code :
         {SQLITE_FULL, SQLITE_READONLY, SQLITE_CORRUPT, SQLITE_NOTADB, SQLITE_BUSY, SQLITE_LOCKED})
        if (message == QString::fromUtf8(sqlite3_errstr(code))) return code;
    return rc;
}

ErrorKind kindOf(int rc, const QString& message, bool readable) {
    switch (causeOf(rc, message) & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return ErrorKind::Locked;
        case SQLITE_NOTADB:
            return readable ? ErrorKind::Damaged : ErrorKind::WrongKey;
        case SQLITE_CORRUPT:
            return ErrorKind::Damaged;
        case SQLITE_READONLY:
        case SQLITE_PERM:
            return ErrorKind::ReadOnly;
        case SQLITE_CANTOPEN:
            return ErrorKind::Missing;
        case SQLITE_FULL:
            return ErrorKind::DiskFull;
        default:
            break;
    }
    if (message.startsWith(QLatin1String("no such table"))) return ErrorKind::TableMissing;
    return ErrorKind::Other;
}

// The cause of a failure the keeper cannot act on directly, in the keeper's
// words; the engine's own text goes to the error's detail. `osError` is the
// system's error number behind it, 0 when none is known.
QString otherCause(int rc, const QString& engineText, int osError) {
    switch (rc & 0xff) {
        case SQLITE_IOERR:
            // The system's own cause where it names one (a file-size limit).
            if (osError != 0 && osError != EIO)
                return QStringLiteral("读写数据库文件时出错：%1")
                    .arg(platform::osErrorText(osError));
            return QStringLiteral("读写数据库文件时出错，磁盘或文件系统可能有故障");
        case SQLITE_CONSTRAINT:
            return QStringLiteral("数据库拒绝了这次写入，数据不符合数据库的规则");
        case SQLITE_NOMEM:
            return QStringLiteral("内存不足，数据库操作未能完成");
        case SQLITE_TOOBIG:
            return QStringLiteral("数据太大，数据库无法保存");
        case SQLITE_SCHEMA:
            return QStringLiteral("数据库的结构刚被其他程序改变，请再试一次");
        case SQLITE_INTERRUPT:
        case SQLITE_ABORT:
            return QStringLiteral("数据库操作被中断");
        case SQLITE_PROTOCOL:
            return QStringLiteral("数据库文件的锁定出错，请再试一次");
        case SQLITE_NOLFS:
            return QStringLiteral("数据库文件太大，无法处理");
        case SQLITE_AUTH:
            return QStringLiteral("没有执行该数据库操作的权限");
        case SQLITE_MISMATCH:
            return QStringLiteral("数据的类型与数据库不符");
        case SQLITE_CANTOPEN:
            return QStringLiteral("无法打开数据库文件或它旁边的日志文件");
        default:
            break;
    }
    if (engineText.startsWith(QLatin1String("no such column")))
        return QStringLiteral("数据库文件的数据表结构与本程序不符");
    return QStringLiteral("数据库无法完成这项操作（错误码 %1）").arg(rc & 0xff);
}

// The table a "no such table" names, without its schema.
QString missingTable(const QString& engineText) {
    QString name = engineText.section(QLatin1Char(':'), 1).trimmed();
    if (name.startsWith(QLatin1String("main."))) name = name.mid(5);
    return name;
}

// The file a name stands for, to notice a file replaced by a rename.
struct FileId {
    dev_t dev = 0;
    ino_t ino = 0;
    bool operator==(const FileId&) const = default;
};

std::optional<FileId> fileIdOf(const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) return std::nullopt;
    return FileId{st.st_dev, st.st_ino};
}

// The files this process's connections have open, one entry a connection: a
// connection left open on a file that is then replaced writes into the old
// one, so whatever replaces a database file asks first.
struct OpenFiles {
    std::mutex m;
    std::multiset<std::pair<dev_t, ino_t>> files;
};

OpenFiles& openFiles() {
    // Never destroyed: a connection closed by another static's destructor at
    // exit still finds it.
    static OpenFiles* const o = new OpenFiles;
    return *o;
}

}  // namespace

// Every file keeps the rollback journal with full sync: a commit syncs the
// journal, then the file, and between transactions the file alone holds every
// committed row. The write-ahead log is not used: the SQLite this SQLCipher is
// built on can lose a committed page when one connection resets the log while
// another checkpoints, and the station runs several connections beside other
// programs. A file an earlier version left in write-ahead mode (the mode is
// kept in the file) switches back here, its log folded in on the way; that
// needs the file to itself, so while another program has it open it stays as
// it is until a later open.
void useRollbackJournal(Connection& c) {
    c.exec(QStringLiteral("PRAGMA synchronous = FULL"));
    const QString mode = c.scalar(QStringLiteral("PRAGMA journal_mode")).toString();
    if (mode.compare(QLatin1String("wal"), Qt::CaseInsensitive) != 0) return;
    // A file or folder the station cannot write stays as it is: it opens for
    // viewing and the start-up check tells the keeper why nothing is stored.
    const QFileInfo file(c.path());
    if (!file.isWritable() || !QFileInfo(file.absolutePath()).isWritable()) return;
    // The switch rewrites the header page: a damaged file is written nothing.
    try {
        if (c.scalar(QStringLiteral("PRAGMA quick_check(1)")).toString() != QLatin1String("ok"))
            return;
    } catch (const DbError&) {
        return;
    }
    // Nobody is waited for: the switch is tried again at the next open.
    sqlite3_busy_timeout(c.db_, 0);
    try {
        c.exec(QStringLiteral("PRAGMA journal_mode = DELETE"));
    } catch (const DbError& e) {
        sqlite3_busy_timeout(c.db_, c.busyTimeoutMs_);
        if (e.kind() == ErrorKind::Locked) return;
        throw;
    }
    sqlite3_busy_timeout(c.db_, c.busyTimeoutMs_);
}

Connection::Connection() = default;

[[noreturn]] void Connection::fail(int rc, const QString& what) const {
    const QString engineText =
        db_ ? QString::fromUtf8(sqlite3_errmsg(db_)) : QString::fromUtf8(sqlite3_errstr(rc));
    ErrorKind kind = kindOf(rc, engineText, readable_);
    // A file that is there but cannot be opened is not missing: it may not be
    // read (its permissions), its folder may not take the journal a write
    // makes beside it, or something else beside it cannot be made.
    if (kind == ErrorKind::Missing && QFileInfo::exists(path_)) {
        if (!QFileInfo(path_).isReadable())
            kind = ErrorKind::NoAccess;
        else if (!QFileInfo(QFileInfo(path_).absolutePath()).isWritable())
            kind = ErrorKind::ReadOnly;
        else
            kind = ErrorKind::Other;
    }
    const QString cause = kind == ErrorKind::TableMissing ? missingTable(engineText)
                          : kind == ErrorKind::Other
                              ? otherCause(rc, engineText, db_ ? sqlite3_system_errno(db_) : 0)
                              : QString();
    throw DbError(kind, messageOf(kind, path_, cause), path_,
                  what.isEmpty() ? engineText : what + QLatin1String(": ") + engineText);
}

std::shared_ptr<Connection> Connection::open(const QString& path, const QString& key, bool create,
                                             int busyTimeoutMs) {
    if (!create && !QFileInfo::exists(path))
        throw DbError(ErrorKind::Missing, messageOf(ErrorKind::Missing, path), path);
    // An empty file is no database: SQLite would take it for a new one and
    // write a header into it. It is refused as it is, nothing made beside it.
    if (!key.isEmpty() && !create && QFileInfo(path).isFile() && QFileInfo(path).size() == 0)
        throw DbError(ErrorKind::Damaged,
                      kEmptyText + QStringLiteral("（%1）").arg(QDir::toNativeSeparators(path)),
                      path);
    const std::optional<FileId> named = fileIdOf(path);
    // The first open of a run goes through the gate of the check of a log
    // left beside the file (log_gate.h): it reads the file judged, or none.
    // SQLite is handed the file judged by the name it gave it then: followed
    // again, a link pointed elsewhere meanwhile would lead to a file, and a
    // journal beside it, that nobody judged.
    GatedOpen gate = GatedOpen::of(path);
    const auto replaced = [&] {
        gate.fileReplaced();
        throw DbError(ErrorKind::Locked, messageOf(ErrorKind::Locked, path), path,
                      QStringLiteral("%1 replaced since its log was judged").arg(path));
    };
    if (gate && named && !gate.judged(named->dev, named->ino)) replaced();
    const QString opened = gate ? gate.database() : path;
    std::shared_ptr<Connection> c(new Connection);
    c->path_ = path;
    c->keyed_ = !key.isEmpty();
    int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0);
    int rc = sqlite3_open_v2(QFile::encodeName(opened).constData(), &c->db_, flags, gateVfsName());
    if (rc != SQLITE_OK) c->fail(rc, QStringLiteral("cannot open %1").arg(path));
    // What SQLite opened is the file judged, nothing put under its name since.
    if (gate && !gate.opened(c->db_)) {
        c->close();
        replaced();
    }
    sqlite3_extended_result_codes(c->db_, 0);
    if (c->keyed_) {
        const QByteArray k = key.toUtf8();
        rc = sqlite3_key(c->db_, k.constData(), k.size());
        if (rc != SQLITE_OK) c->fail(rc, QStringLiteral("cannot key %1").arg(path));
    }
    if (busyTimeoutMs < 0)
        busyTimeoutMs = static_cast<int>(std::max<qint64>(1, platform::scaledMs(kBusySeconds)));
    c->busyTimeoutMs_ = busyTimeoutMs;
    // Under the check's lock a writer waiting to commit waits on that lock:
    // the first read gives way at once instead of waiting on the writer.
    // Otherwise it waits what is left of the check's wait for another
    // program, which is the first open's one wait.
    const bool underLock = gate && gate.holdsLock();
    sqlite3_busy_timeout(c->db_, underLock ? 0
                                 : gate    ? gate.firstReadWaitMs(busyTimeoutMs)
                                           : busyTimeoutMs);
    // The first read decrypts page 1: a wrong key (or a file that is no
    // database) shows here rather than at some later query.
    {
        Stmt st;
        rc = sqlite3_prepare_v2(c->db_, "SELECT count(*) FROM sqlite_master", -1, &st.s, nullptr);
        if (rc == SQLITE_OK) rc = sqlite3_step(st.s);
    }
    if (rc != SQLITE_ROW && underLock && (rc & 0xff) == SQLITE_BUSY) gate.gaveWay();
    if (rc != SQLITE_ROW) {
        // A journal left by a crash (or the log of a file still in
        // write-ahead mode) must be rolled back or opened beside the file: a
        // folder that cannot take that keeps the file from opening, though it
        // is there.
        if ((rc & 0xff) == SQLITE_CANTOPEN || (rc & 0xff) == SQLITE_READONLY)
            throw DbError(ErrorKind::ReadOnly,
                          messageOf(ErrorKind::ReadOnly, path,
                                    QStringLiteral("无法在它旁边写入它的日志文件")),
                          path);
        // The engine's own text stays in the detail: a schema it cannot read
        // names the table there ("malformed database schema (CanShuB)").
        if ((rc & 0xff) == SQLITE_NOTADB || (rc & 0xff) == SQLITE_CORRUPT)
            throw DbError(ErrorKind::WrongKey, messageOf(ErrorKind::WrongKey, path), path,
                          QStringLiteral("cannot read %1: wrong key or not a station database: %2")
                              .arg(path, QString::fromUtf8(sqlite3_errmsg(c->db_))));
        c->fail(rc, QStringLiteral("cannot read %1").arg(path));
    }
    // A file replaced by a rename while this open waited for its lock (a
    // compaction) is gone: what is written into it would never be seen again.
    // The file now under the name is the one to open.
    if (named && fileIdOf(path) != named) {
        c->close();
        if (gate) replaced();
        return open(path, key, create, busyTimeoutMs);
    }
    if (gate) gate.firstReadDone();
    sqlite3_busy_timeout(c->db_, busyTimeoutMs);
    c->readable_ = true;
    if (const std::optional<FileId> id = named ? named : fileIdOf(path)) {
        c->file_ = std::make_pair(id->dev, id->ino);
        OpenFiles& o = openFiles();
        std::lock_guard lock(o.m);
        o.files.insert(*c->file_);
    }
    useRollbackJournal(*c);
    return c;
}

Connection::~Connection() {
    close();
}

void Connection::close() {
    if (!db_) return;
    sqlite3_close_v2(db_);
    db_ = nullptr;
    if (file_) {
        OpenFiles& o = openFiles();
        std::lock_guard lock(o.m);
        o.files.erase(o.files.find(*file_));
        file_.reset();
    }
    // A reader's lock the start-up check kept for this file goes with the
    // last connection that needed its descriptor open.
    closeKeptDescriptors();
}

int Connection::openInThisProcess(const QString& path) {
    const std::optional<FileId> id = fileIdOf(path);
    if (!id) return 0;
    OpenFiles& o = openFiles();
    std::lock_guard lock(o.m);
    return int(o.files.count(std::make_pair(id->dev, id->ino)));
}

void Connection::check() const {
    if (!db_)
        throw DbError(ErrorKind::Other,
                      messageOf(ErrorKind::Other, path_, QStringLiteral("数据库连接已经关闭")),
                      path_, QStringLiteral("connection is closed"));
}

void Connection::run(const QString& sql, const QVariantList& params,
                     const std::function<void(sqlite3_stmt*)>& onRow, QStringList* columns) {
    check();
    const QByteArray text = sql.toUtf8();
    const char* tail = text.constData();
    const char* end = tail + text.size();
    bool first = true;
    while (tail < end) {
        Stmt st;
        const char* next = nullptr;
        int rc = sqlite3_prepare_v2(db_, tail, int(end - tail), &st.s, &next);
        if (rc != SQLITE_OK) fail(rc, QStringLiteral("in \"%1\"").arg(sql.left(200)));
        tail = next;
        if (!st.s) continue;  // blanks or a comment
        if (first) {
            const int n = sqlite3_bind_parameter_count(st.s);
            if (n != params.size())
                throw DbError(ErrorKind::Other, messageOf(ErrorKind::Other, path_, kInternalText),
                              path_,
                              QStringLiteral("%1 parameters given, %2 expected in \"%3\"")
                                  .arg(params.size())
                                  .arg(n)
                                  .arg(sql.left(200)));
            for (int i = 0; i < n; ++i) bindValue(st.s, i + 1, params.at(i));
            if (columns) {
                columns->clear();
                for (int i = 0; i < sqlite3_column_count(st.s); ++i)
                    columns->append(QString::fromUtf8(sqlite3_column_name(st.s, i)));
            }
        } else if (sqlite3_bind_parameter_count(st.s) != 0) {
            throw DbError(ErrorKind::Other, messageOf(ErrorKind::Other, path_, kInternalText),
                          path_, QStringLiteral("parameters only in the first statement"));
        }
        first = false;
        while ((rc = sqlite3_step(st.s)) == SQLITE_ROW)
            if (onRow) onRow(st.s);
        if (rc != SQLITE_DONE) fail(rc, QStringLiteral("in \"%1\"").arg(sql.left(200)));
    }
}

void Connection::exec(const QString& sql, const QVariantList& params) {
    run(sql, params, nullptr, nullptr);
}

QList<Row> Connection::query(const QString& sql, const QVariantList& params, QStringList* columns) {
    QList<Row> rows;
    run(
        sql, params,
        [&](sqlite3_stmt* s) {
            const int n = sqlite3_column_count(s);
            Row r;
            r.reserve(n);
            for (int i = 0; i < n; ++i) {
                const char* decl = sqlite3_column_decltype(s, i);
                const ColumnType t =
                    decl ? columnTypeOf(QString::fromLatin1(decl)) : ColumnType::Untyped;
                r.append(typedValue(t, columnValue(s, i)));
            }
            rows.append(r);
        },
        columns);
    return rows;
}

QVariant Connection::scalar(const QString& sql, const QVariantList& params) {
    const QList<Row> rows = query(sql, params);
    if (rows.isEmpty() || rows.first().isEmpty()) return {};
    return rows.first().first();
}

bool Connection::readOnly() const {
    check();
    return sqlite3_db_readonly(db_, "main") == 1;
}

qint64 Connection::lastInsertRowId() const {
    check();
    return sqlite3_last_insert_rowid(db_);
}

int Connection::changes() const {
    check();
    return sqlite3_changes(db_);
}

QString Connection::tableName(const QString& name) const {
    const QString wanted = name.trimmed();
    QString found;
    const_cast<Connection*>(this)->run(
        QStringLiteral(
            "SELECT name FROM sqlite_master WHERE type='table' AND name=? COLLATE NOCASE"),
        {wanted},
        [&](sqlite3_stmt* s) {
            if (found.isEmpty())
                found = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
        },
        nullptr);
    return found;
}

bool Connection::hasTable(const QString& name) const {
    return !tableName(name).isEmpty();
}

namespace {
QStringList tableInfo(Connection& c, const QString& table, int column) {
    const QString t = c.tableName(table);
    if (t.isEmpty())
        throw DbError(ErrorKind::TableMissing,
                      messageOf(ErrorKind::TableMissing, c.path(), table.trimmed()), c.path());
    QStringList out;
    for (const Row& r : c.query(QStringLiteral("PRAGMA table_info(%1)").arg(quoteIdent(t))))
        out.append(r.at(column).toString());
    return out;
}
}  // namespace

QStringList Connection::columnsOf(const QString& table) const {
    return tableInfo(const_cast<Connection&>(*this), table, 1);
}

QStringList Connection::declaredTypesOf(const QString& table) const {
    return tableInfo(const_cast<Connection&>(*this), table, 2);
}

void Connection::begin() {
    exec(QStringLiteral("BEGIN IMMEDIATE"));
}
void Connection::commit() {
    exec(QStringLiteral("COMMIT"));
}
void Connection::rollback() {
    if (db_ && !sqlite3_get_autocommit(db_)) exec(QStringLiteral("ROLLBACK"));
}

QString toDbDate(const QDateTime& t) {
    if (!t.isValid()) return {};
    return t.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QDateTime fromDbDate(const QVariant& v) {
    if (v.metaType().id() == QMetaType::QDateTime) return v.toDateTime();
    if (v.metaType().id() == QMetaType::QDate) return v.toDate().startOfDay();
    return parseDbDate(v.toString());
}

}  // namespace db
