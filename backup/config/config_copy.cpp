#include "backup/config/config_copy.h"

#include <QDir>
#include <QRegularExpression>

#include "backup/config/config_check.h"
#include "backup/config/config_limits.h"
#include "backup/config/taken_config.h"
#include "backup/config/taken_rows.h"
#include "platform/db/connection.h"
#include "platform/db/sql_names.h"
#include "platform/db/value_codec.h"

namespace backup::config {

namespace {

// Appends every row of `from`.`table` to `to`.`table` in table order, column k
// to column k, as stored (no column is interpreted).
void copyTable(db::Connection& from, db::Connection& to, const QString& table) {
    const int n = static_cast<int>(from.columnsOf(table).size());
    QStringList marks;
    for (int i = 0; i < n; ++i) marks << QStringLiteral("?");
    const QString insert =
        QStringLiteral("INSERT INTO %1 VALUES (%2)")
            .arg(db::quoteIdent(to.tableName(table)), marks.join(QLatin1Char(',')));
    QList<QVariantList> rows;
    from.run(QStringLiteral("SELECT * FROM %1 ORDER BY rowid")
                 .arg(db::quoteIdent(from.tableName(table))),
             {}, [&](sqlite3_stmt* s) {
                 QVariantList row;
                 row.reserve(n);
                 for (int i = 0; i < n; ++i) row << db::columnValue(s, i);
                 rows << row;
             });
    for (const QVariantList& row : rows) to.exec(insert, row);
}

// Whether `table` is one without row numbers (WITHOUT ROWID): its rows lie
// in its primary key's index, the one index sqlite_master does not list.
// The station reads and copies a table in the order of its row numbers.
bool withoutRowid(db::Connection& c, const QString& table) {
    const QList<db::Row> indexes =
        c.query(QStringLiteral("PRAGMA index_list(%1)").arg(db::quoteIdent(c.tableName(table))));
    for (const db::Row& index : indexes)  // seq, name, unique, origin, partial
        if (index.value(3).toString() == QLatin1String("pk") &&
            !c.scalar(QStringLiteral("SELECT 1 FROM sqlite_master WHERE name = ?"),
                      {index.value(1)})
                 .isValid())
            return true;
    return false;
}

}  // namespace

const QStringList& configOrder() {
    static const QStringList order{QStringLiteral("BuildInfor"), QStringLiteral("BuildType"),
                                   QStringLiteral("StoreHouse"), QStringLiteral("CanShuA"),
                                   QStringLiteral("CanShuB"),    QStringLiteral("StoreName"),
                                   QStringLiteral("WenSWz")};
    return order;
}

QString checkConfigTables(db::Connection& main, db::Connection& config) {
    // A trigger would run on every later write into the file, a view's query
    // on reading it, a virtual table's module on either; the station's file
    // holds none of them (nor an index). Each is known by what it is, not by
    // its text: a virtual table is a table without pages of its own (root
    // page 0). An index is named last.
    const QVariant other =
        config.scalar(QStringLiteral("SELECT type FROM sqlite_master WHERE type <> 'table' OR "
                                     "IFNULL(rootpage, 0) < 1 ORDER BY type = 'index' LIMIT 1"));
    if (other.isValid()) {
        const QString type = other.toString();
        const QString what = type == QLatin1String("trigger") ? QStringLiteral("触发器")
                             : type == QLatin1String("view")  ? QStringLiteral("视图")
                             : type == QLatin1String("index") ? QStringLiteral("索引")
                                                              : QStringLiteral("虚拟表");
        return QStringLiteral("文件中有配置备份不会有的%1").arg(what);
    }
    for (const QString& table : configOrder()) {
        if (!config.hasTable(table)) return QStringLiteral("缺少表%1").arg(table);
        const QStringList want = main.columnsOf(table);
        const QStringList have = config.columnsOf(table);
        bool same = want.size() == have.size();
        for (int i = 0; same && i < want.size(); ++i)
            same = want[i].compare(have[i], Qt::CaseInsensitive) == 0;
        if (!same)
            return QStringLiteral("表%1的列与主数据库不一致（应为%2）")
                .arg(table, want.join(QLatin1Char(',')));
        if (withoutRowid(config, table))
            return QStringLiteral("表%1是配置备份不会有的无行号表（WITHOUT ROWID）").arg(table);
    }
    return {};
}

QString unreadableText(const db::DbError& e) {
    // A table whose definition this station's database engine cannot read
    // (a generated column, say, which a newer engine writes): named, since
    // the file is otherwise sound and the keeper can see which table it is.
    static const QRegularExpression unreadableSchema(
        QStringLiteral("malformed database schema \\(([^)]*)\\)"));
    if (const auto m = unreadableSchema.match(e.detail()); m.hasMatch())
        return QStringLiteral("表%1的定义是配置备份不会有的（例如计算列），测温系统读不懂它")
            .arg(m.captured(1));
    switch (e.kind()) {
        case db::ErrorKind::Missing:
            return QStringLiteral("找不到该文件");
        case db::ErrorKind::Locked:
            return QStringLiteral("文件正被其他程序占用");
        case db::ErrorKind::WrongKey:
            return QStringLiteral("该文件不是配置数据库，或者已经损坏");
        case db::ErrorKind::NoAccess:
            return QStringLiteral("没有读取该文件的权限");
        case db::ErrorKind::Damaged:
        case db::ErrorKind::ReadOnly:
        case db::ErrorKind::TableMissing:
        case db::ErrorKind::DiskFull:
        case db::ErrorKind::RowChanged:
        case db::ErrorKind::Other:
            break;
    }
    return QStringLiteral("无法读取该文件，它可能已经损坏");
}

QString checkConfigFile(db::Connection& main, const TakenConfig& taken, ConfigRows* rows) {
    QString wrong = taken.refusal();
    if (db::Connection* config = taken.copy()) try {
            wrong = checkConfigTables(main, *config);
            if (wrong.isEmpty()) wrong = checkConfigRows(main, *config, rows);
        } catch (const db::DbError& e) {
            wrong = unreadableText(e);
        }
    if (wrong.isEmpty()) return {};
    return QStringLiteral("配置文件%1不能使用：%2。没有恢复任何配置。")
        .arg(QDir::toNativeSeparators(taken.source()), wrong);
}

QString checkConfigFile(db::Connection& main, const QString& path) {
    return checkConfigFile(main, TakenConfig(path, maxConfigFileBytes(main)));
}

void backupTables(db::Connection& main, db::Connection& config) {
    db::Transaction tx(config);
    for (const char* t : {"BuildInfor", "BuildType", "StoreHouse", "StoreName", "CanShuA",
                          "CanShuB", kUnusedTable, "WenSWz"}) {
        const QString table = QString::fromLatin1(t);
        if (config.hasTable(table))
            config.exec(
                QStringLiteral("DELETE FROM %1").arg(db::quoteIdent(config.tableName(table))));
    }
    for (const QString& table : configOrder()) copyTable(main, config, table);
    tx.commit();
}

void restoreTables(db::Connection& config, db::Connection& main) {
    const TakenRows taken = takeConfigRows(main, config);
    if (!taken.refusal.isEmpty()) throw db::DbError(db::ErrorKind::Other, taken.refusal);
    writeConfigRows(taken.rows, main);
}

}  // namespace backup::config
