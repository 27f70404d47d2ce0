#include "reports/layouts/report_layouts.h"

#include "print/engine/paginate.h"
#include "reports/layouts/layout_parts.h"
#include "reports/session/report_session.h"

namespace reports {

std::vector<DataRow> QueryRows(db::Connection& conn, const QString& sql) {
    QStringList columns;
    const auto rows = conn.query(sql, {}, &columns);
    return toDataRows(columns, rows);
}

QString LayoutName(WindowId id) {
    switch (id) {
        case WindowId::DataRnew:
            return QStringLiteral("DataRnew");
        case WindowId::DataRlen10:
            return QStringLiteral("DataRlen10");
        case WindowId::DataRlen13:
            return QStringLiteral("DataRlen13");
        case WindowId::DataRlen16:
            return QStringLiteral("DataRlen16");
        case WindowId::DataRC3:
            return QStringLiteral("DataRC3");
        case WindowId::DataRC4:
            return QStringLiteral("DataRC4");
        default:
            return QString();
    }
}

std::optional<WindowId> LayoutByName(const QString& name) {
    for (WindowId id : kReportLayouts)
        if (LayoutName(id) == name) return id;
    return std::nullopt;
}

BandedLayout MakeLayout(WindowId id, const QString& depotName) {
    switch (id) {
        case WindowId::DataRC3:
            return MakeCableLayout(3);
        case WindowId::DataRC4:
            return MakeCableLayout(4);
        case WindowId::DataRlen10:
            return MakeStorehouseLayout(10);
        case WindowId::DataRlen13:
            return MakeStorehouseLayout(12);
        case WindowId::DataRlen16:
            return MakeStorehouseLayout(16);
        default:
            return MakeManagementLayout(depotName);
    }
}

std::vector<DataRow> Command3Rows(db::Connection& conn) {
    auto houses = QueryRows(conn, QStringLiteral("select * from StoreHouse order by rowid"));
    const auto records =
        QueryRows(conn, QStringLiteral("select * from GrainInfoHS order by rowid"));
    relate(houses, records, QStringLiteral("HouseNo"), QStringLiteral("HouseNo"));
    return houses;
}

std::vector<DataRow> Command4Rows(db::Connection& conn) {
    auto houses = QueryRows(conn, QStringLiteral("select * from LiangQTable order by rowid"));
    const auto cables = QueryRows(conn, QStringLiteral("select * from WenDuTable order by rowid"));
    relate(houses, cables, QStringLiteral("HouseName"), QStringLiteral("HouseName"));
    return houses;
}

std::vector<DataRow> Command6Rows(db::Connection& conn) {
    auto houses = QueryRows(conn, QStringLiteral("select * from LiangQTable order by rowid"));
    auto lines = QueryRows(conn, QStringLiteral("select * from KuW order by rowid"));
    const auto values = QueryRows(conn, QStringLiteral("select * from FengRTable order by rowid"));
    relate(lines, values, QStringLiteral("KuWH"), QStringLiteral("KuWH"));
    relate(houses, lines, QStringLiteral("HouseName"), QStringLiteral("HouseName"));
    return houses;
}

std::vector<DataRow> LayoutRows(WindowId id, db::Connection& conn) {
    switch (id) {
        case WindowId::DataRC3:
        case WindowId::DataRC4:
            return Command4Rows(conn);
        case WindowId::DataRlen10:
        case WindowId::DataRlen13:
        case WindowId::DataRlen16:
            return Command6Rows(conn);
        default:
            return Command3Rows(conn);
    }
}

QString ManagementDepotName(core::SharedState& s) {
    const core::RecordsetPtr& rs = s.data.RsStoreName;
    if (!rs || !rs->isOpen() || rs->recordCount() == 0) return QString();
    if (rs->bof() || rs->eof()) rs->moveFirst();
    return rs->field(1).toString();
}

Document LoadLayout(WindowId id, core::SharedState& s, const QString& depotName,
                    const QDateTime& now) {
    std::shared_ptr<db::Connection> conn;
    if (s.ReportDataEnv && s.ReportDataEnv->conn && s.ReportDataEnv->conn->isOpen())
        conn = s.ReportDataEnv->conn;
    else if (s.data.MainDataEnv)
        conn = s.data.MainDataEnv->conn;
    if (!conn) throw db::DbError(db::ErrorKind::Other, QStringLiteral("数据库没有打开"));
    return render(MakeLayout(id, depotName), LayoutRows(id, *conn), now);
}

}  // namespace reports
