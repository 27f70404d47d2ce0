/*
 * Ties each report window id to its layout: its name, the banded layout it builds and the rows it
 * reads, related into levels. loadLayout picks a connection and checks DataRnew's data first, so a
 * bad figure stops it with a message; it then renders the layout with its rows at the given time.
 * The checks walk the StoreHouse rows before the GrainInfoHS rows and return only the first
 * refusal found.
 */
#include "reports/layouts/report_layouts.h"

#include <algorithm>

#include "core/data/report_connection.h"
#include "core/values/grain_values.h"
#include "core/values/storehouse_values.h"
#include "print/engine/paginate.h"
#include "reports/layouts/layout_parts.h"
#include "reports/session/report_session.h"

namespace reports {

// The query hands back the column names beside the rows, so each row can be read by name.
std::vector<print::DataRow> queryRows(db::Connection& conn, const QString& sql) {
    QStringList columns;
    const auto rows = conn.query(sql, {}, &columns);
    return print::toDataRows(columns, rows);
}

// Ids other than these six have no layout name and give an empty string.
QString layoutName(WindowId id) {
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

// Returns nullopt when no id in kReportLayouts carries that name.
std::optional<WindowId> layoutByName(const QString& name) {
    for (WindowId id : kReportLayouts)
        if (layoutName(id) == name) return id;
    return std::nullopt;
}

// Any id outside the five listed cases builds the management layout, just as layoutRows reads the
// management rows for it.
print::BandedLayout makeLayout(WindowId id, const QString& depotName) {
    switch (id) {
        case WindowId::DataRC3:
            return makeCableLayout(3);
        case WindowId::DataRC4:
            return makeCableLayout(4);
        case WindowId::DataRlen10:
            return makeStorehouseLayout(10);
        case WindowId::DataRlen13:
            return makeStorehouseLayout(12);
        case WindowId::DataRlen16:
            return makeStorehouseLayout(16);
        default:
            return makeManagementLayout(depotName);
    }
}

// Each storehouse row gets its grain records attached where HouseNo matches; rowid order keeps the
// order of entry.
std::vector<print::DataRow> command3Rows(db::Connection& conn) {
    auto houses = queryRows(conn, QStringLiteral("select * from StoreHouse order by rowid"));
    const auto records =
        queryRows(conn, QStringLiteral("select * from GrainInfoHS order by rowid"));
    print::relate(houses, records, QStringLiteral("HouseNo"), QStringLiteral("HouseNo"));
    return houses;
}

std::vector<print::DataRow> command4Rows(db::Connection& conn) {
    auto houses = queryRows(conn, QStringLiteral("select * from LiangQTable order by rowid"));
    const auto cables = queryRows(conn, QStringLiteral("select * from WenDuTable order by rowid"));
    print::relate(houses, cables, QStringLiteral("HouseName"), QStringLiteral("HouseName"));
    return houses;
}

// Three levels: the values are related to their lines by KuWH, then the lines to the houses by
// HouseName.
std::vector<print::DataRow> command6Rows(db::Connection& conn) {
    auto houses = queryRows(conn, QStringLiteral("select * from LiangQTable order by rowid"));
    auto lines = queryRows(conn, QStringLiteral("select * from KuW order by rowid"));
    const auto values = queryRows(conn, QStringLiteral("select * from FengRTable order by rowid"));
    print::relate(lines, values, QStringLiteral("KuWH"), QStringLiteral("KuWH"));
    print::relate(houses, lines, QStringLiteral("HouseName"), QStringLiteral("HouseName"));
    return houses;
}

// Cable layouts read cable rows, the storehouse layouts read line and value rows, and anything
// else reads the management rows.
std::vector<print::DataRow> layoutRows(WindowId id, db::Connection& conn) {
    switch (id) {
        case WindowId::DataRC3:
        case WindowId::DataRC4:
            return command4Rows(conn);
        case WindowId::DataRlen10:
        case WindowId::DataRlen13:
        case WindowId::DataRlen16:
            return command6Rows(conn);
        default:
            return command3Rows(conn);
    }
}

// Empty when the recordset is missing, closed or empty. A cursor off either end is moved to the
// first record, which moves the shared recordset, and the name is read from field 1.
QString managementDepotName(core::SharedState& s) {
    const core::RecordsetPtr& rs = s.data.RsStoreName;
    if (!rs || !rs->isOpen() || rs->recordCount() == 0) return QString();
    if (rs->bof() || rs->eof()) rs->moveFirst();
    return rs->field(1).toString();
}

namespace {

// Suffix added to each refusal: the report cannot be made.
const QString kNotPrinted = QStringLiteral("，不能生成报表。");

// A StoreHouse row's number and the figures DataRnew prints, each by
// 仓房信息's rule, and no other storehouse under its number.
QString storehouseRefusal(const db::Row& r, const QList<db::Row>& houses) {
    namespace sh = core::values::storehouse;
    // The row's shown name gives the owner used in every message about it.
    const QString house = core::values::shownValue(r.value(sh::kName.position));
    const QString owner = core::values::houseOwner(house);
    for (const core::values::ColumnRule& c :
         {sh::kNumber, sh::kLength, sh::kWidth, sh::kHeight, sh::kCapacity, sh::kSlots}) {
        // The six columns are checked in this order; the first that does not fit refuses the row.
        const QVariant v = r.value(c.position);
        if (!c.fits(v)) return c.refusal(v, owner);
    }
    // The duplicate check works by address: r must be an element of houses itself, or it would
    // meet its own number and refuse itself.
    const QVariant number = r.value(sh::kNumber.position);
    for (const db::Row& other : houses)
        if (&other != &r && core::values::storedNumber(other.value(sh::kNumber.position)) ==
                                core::values::storedNumber(number))
            return core::values::sameNumberRefusal(
                house, core::values::shownValue(other.value(sh::kName.position)), sh::kNumber,
                number);
    return {};
}

// A grain record (row `row` of GrainInfoHS, from 1): its storehouse number
// naming a storehouse DataRnew prints it under, and every figure it prints
// by the records window's rule (a figure never entered prints blank).
QString recordRefusal(const db::Row& r, int row, const QList<db::Row>& houses) {
    namespace sh = core::values::storehouse;
    const auto number = core::values::storedNumber(r.value(0));
    // A record with no readable number matches no storehouse.
    const auto house = std::find_if(houses.begin(), houses.end(), [&number](const db::Row& h) {
        return number && core::values::storedNumber(h.value(sh::kNumber.position)) == number;
    });
    // The storehouse the record names itself, else the one of its number; the
    // row's place names it where neither does.
    QString name =
        core::values::isMissing(r.value(1)) ? QString() : core::values::shownValue(r.value(1));
    if (name.isEmpty() && house != houses.end())
        name = core::values::shownValue(house->value(sh::kName.position));
    const QString owner = name.isEmpty() ? QString() : core::values::houseOwner(name);
    // Columns without a rule are skipped; the first figure that does not fit refuses the record
    // before its storehouse is checked.
    for (int c = 0; c < r.size(); ++c) {
        const auto column = core::values::grain::recordColumn(c);
        if (column && !column->fits(r.value(c))) return column->refusal(r.value(c), owner, row);
    }
    // Only a record whose figures all fit and whose number names no storehouse gets the
    // unknown-number message.
    if (house != houses.end()) return {};
    return QStringLiteral("%1的值“%2”不是仓房信息中任何仓房的编号")
        .arg(core::values::grain::recordColumn(0)->place(owner, row),
             core::values::shownValue(r.value(0)));
}

}  // namespace

// Every storehouse is checked before any record. The third GrainInfoHS row, for example, is
// checked as row 3, since row is counted up before each call.
QString managementRefusal(db::Connection& conn) {
    const auto houses = conn.query(QStringLiteral("select * from StoreHouse order by rowid"));
    for (const db::Row& r : houses)
        if (QString wrong = storehouseRefusal(r, houses); !wrong.isEmpty())
            return wrong + kNotPrinted + QStringLiteral("请在仓房信息中核对该仓。");
    int row = 0;
    for (const db::Row& r : conn.query(QStringLiteral("select * from GrainInfoHS order by rowid")))
        if (QString wrong = recordRefusal(r, ++row, houses); !wrong.isEmpty())
            return wrong + kNotPrinted + QStringLiteral("请在粮情信息中核对该仓。");
    return {};
}

print::Document loadLayout(WindowId id, core::SharedState& s, const QString& depotName,
                           const QDateTime& now) {
    // The work tables are read where the report wrote them: a connection's
    // private tables are invisible to every other connection.
    std::shared_ptr<db::Connection> conn;
    // The first choice is the report environment's connection while it is open, then a new report
    // connection, then the main one.
    if (s.ReportDataEnv && s.ReportDataEnv->conn && s.ReportDataEnv->conn->isOpen())
        conn = s.ReportDataEnv->conn;
    else if (auto reports = core::openReportConnection(s))
        conn = std::move(reports);
    else if (s.data.MainDataEnv)
        conn = s.data.MainDataEnv->conn;
    // Having no connection at all is an error, not an empty report.
    if (!conn) throw db::DbError(db::ErrorKind::Other, QStringLiteral("数据库没有打开"));
    // A refusal is thrown with its whole message, so nothing is rendered from data that fails the
    // checks.
    if (id == WindowId::DataRnew)
        if (const QString wrong = managementRefusal(*conn); !wrong.isEmpty())
            throw db::DbError(db::ErrorKind::Other, wrong);
    return print::render(makeLayout(id, depotName), layoutRows(id, *conn), now);
}

}  // namespace reports
