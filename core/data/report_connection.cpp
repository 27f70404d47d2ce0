#include "core/data/report_connection.h"

namespace core {

std::shared_ptr<db::Connection> reportConnectionFor(SharedState& s, const QString& key) {
    const auto& main = s.data.MainDataEnv ? s.data.MainDataEnv->conn : nullptr;
    if (!main || !main->isOpen())
        throw db::DbError(db::ErrorKind::Other, QStringLiteral("数据库没有打开"));
    auto& r = s.section<ReportConnection>();
    if (r.conn && r.conn->isOpen() && r.mainConn.lock() == main) return r.conn;
    closeReportConnection(s);
    r.conn = db::Connection::open(main->path(), main->keyed() ? key : QString());
    r.mainConn = main;
    return r.conn;
}

void closeReportConnection(SharedState& s) {
    auto& r = s.section<ReportConnection>();
    if (r.conn) r.conn->close();
    r.conn.reset();
    r.mainConn.reset();
}

}  // namespace core
