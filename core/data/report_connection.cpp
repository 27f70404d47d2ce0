/*
 * Keeps one report connection per main session in the ReportConnection section of the shared
 * state. reportConnectionFor reuses the open one or opens a new one on the main connection's file,
 * openReportConnection only checks, and closeReportConnection drops it. usePrivateWorkTables
 * closes any open one, so the next open creates the temporary work tables.
 */
#include "core/data/report_connection.h"

#include "core/data/schema.h"

namespace core {

namespace {

void createPrivateWorkTables(db::Connection& c) {
    // A report's rows are few: in memory they need no temporary file, and a
    // folder that cannot be written does not matter.
    c.exec(QStringLiteral("PRAGMA temp_store = MEMORY"));
    for (const char* name : kReportWorkTables)
        c.exec(createTempTableSql(*tableDef(QString::fromLatin1(name))));
}

}  // namespace

std::shared_ptr<db::Connection> reportConnectionFor(SharedState& s, const QString& key) {
    const auto& main = s.data.MainDataEnv ? s.data.MainDataEnv->conn : nullptr;
    if (!main || !main->isOpen())
        throw db::DbError(db::ErrorKind::Other, QStringLiteral("数据库没有打开"));
    if (auto open = openReportConnection(s)) return open;
    // Drops a connection left from an earlier main session before a new one replaces it.
    closeReportConnection(s);
    auto& r = s.section<ReportConnection>();
    // An unkeyed main file is opened with an empty key, whatever `key` holds.
    auto conn = db::Connection::open(main->path(), main->keyed() ? key : QString());
    if (r.privateWorkTables) createPrivateWorkTables(*conn);
    r.conn = std::move(conn);
    r.mainConn = main;
    return r.conn;
}

std::shared_ptr<db::Connection> openReportConnection(SharedState& s) {
    const auto& main = s.data.MainDataEnv ? s.data.MainDataEnv->conn : nullptr;
    auto& r = s.section<ReportConnection>();
    // A reopened session has a new connection object, so the weak pointer no longer matches and
    // the old report connection is not reused; being weak, it never keeps a closed session's
    // connection alive.
    if (main && main->isOpen() && r.conn && r.conn->isOpen() && r.mainConn.lock() == main)
        return r.conn;
    return nullptr;
}

void usePrivateWorkTables(SharedState& s) {
    closeReportConnection(s);
    s.section<ReportConnection>().privateWorkTables = true;
}

void closeReportConnection(SharedState& s) {
    auto& r = s.section<ReportConnection>();
    if (r.conn) r.conn->close();
    r.conn.reset();
    r.mainConn.reset();
}

}  // namespace core
