#include "backup/month/month_lists.h"

#include "backup/month/index_walk.h"
#include "backup/sbf/month_file_name.h"
#include "platform/db/connection.h"

namespace backup::month {

QStringList measuredMonths(db::Connection& main, std::optional<int> house) {
    // Dates are stored "yyyy-MM-dd hh:mm:ss". Rather than reading every row,
    // hop through the (HouseNo, TestDate) index: per storehouse, the first
    // date of each month found by one seek from the start of the next.
    const QString houses =
        house ? QStringLiteral("h(no) AS (SELECT ?)")
              : QStringLiteral(
                    "h(no) AS (SELECT MIN(HouseNo) FROM TestData UNION ALL "
                    "SELECT (SELECT MIN(HouseNo) FROM TestData WHERE HouseNo > h.no) "
                    "FROM h WHERE h.no IS NOT NULL)");
    const QString sql =
        QStringLiteral(
            "WITH RECURSIVE %1, "
            "m(house, d) AS ("
            " SELECT no, (SELECT MIN(TestDate) FROM TestData WHERE HouseNo = h.no "
            "             AND TestDate IS NOT NULL) FROM h WHERE no IS NOT NULL"
            " UNION ALL"
            " SELECT house, (SELECT MIN(TestDate) FROM TestData WHERE HouseNo = m.house AND "
            "                TestDate >= date(substr(m.d, 1, 7) || '-01', '+1 month'))"
            " FROM m WHERE m.d IS NOT NULL) "
            "SELECT DISTINCT substr(d, 1, 7) FROM m WHERE d IS NOT NULL")
            .arg(houses);
    const QList<db::Row> rows = house ? main.query(sql, {*house}) : main.query(sql);
    QStringList months;
    for (const db::Row& r : rows) {
        const QDate d = QDate::fromString(r.value(0).toString(), QStringLiteral("yyyy-MM"));
        if (d.isValid()) months << sbf::monthText(d);
    }
    months.sort();
    months.removeDuplicates();
    return months;
}

QString defaultMonth(const QStringList& months, const QString& curTestTime) {
    if (months.isEmpty()) return {};
    const QString current = curTestTime.left(8);  // "yyyy年MM月"
    if (months.contains(current)) return current;
    return months.last();
}

}  // namespace backup::month
