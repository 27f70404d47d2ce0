#include "backup/month/month_lists.h"

#include "backup/month/index_walk.h"
#include "core/files/month_file_name.h"
#include "platform/db/connection.h"

namespace backup::month {

QStringList measuredMonths(db::Connection& main, std::optional<int> house) {
    // Dates are stored "yyyy-MM-dd hh:mm:ss". Rather than reading every row,
    // hop through the (HouseNo, TestDate) index from month to month.
    const QString sql =
        house
            ? QStringLiteral(
                  // One storehouse: the first date of each month, found by one
                  // seek from the start of the next.
                  "WITH RECURSIVE m(d) AS ("
                  " SELECT (SELECT MIN(TestDate) FROM TestData WHERE HouseNo = ?1"
                  "         AND TestDate IS NOT NULL)"
                  " UNION ALL"
                  " SELECT (SELECT MIN(TestDate) FROM TestData WHERE HouseNo = ?1 AND "
                  "         TestDate >= date(substr(m.d, 1, 7) || '-01', '+1 month'))"
                  " FROM m WHERE m.d IS NOT NULL) "
                  "SELECT DISTINCT substr(d, 1, 7) FROM m WHERE d IS NOT NULL")
            : QStringLiteral(
                  // Every storehouse: the next month is taken when any storehouse
                  // has a row in it, which the first storehouse asked usually
                  // answers in one seek; only after a month nobody measured in
                  // are all storehouses asked for their next date.
                  "WITH RECURSIVE h(no) AS ("
                  " SELECT MIN(HouseNo) FROM TestData UNION ALL"
                  " SELECT (SELECT MIN(HouseNo) FROM TestData WHERE HouseNo > h.no)"
                  " FROM h WHERE h.no IS NOT NULL), "
                  "m(d) AS ("
                  " SELECT MIN((SELECT MIN(TestDate) FROM TestData WHERE HouseNo = h.no"
                  "             AND TestDate IS NOT NULL)) FROM h WHERE h.no IS NOT NULL"
                  " UNION ALL"
                  " SELECT COALESCE("
                  "  (SELECT n.s FROM (SELECT date(substr(m.d, 1, 7) || '-01', '+1 month') AS s) n"
                  "   WHERE EXISTS (SELECT 1 FROM h JOIN TestData t ON t.HouseNo = h.no"
                  "                 WHERE t.TestDate >= n.s AND t.TestDate < date(n.s, '+1 "
                  "month'))),"
                  "  (SELECT MIN((SELECT MIN(TestDate) FROM TestData WHERE HouseNo = h.no AND"
                  "               TestDate >= date(substr(m.d, 1, 7) || '-01', '+1 month')))"
                  "   FROM h WHERE h.no IS NOT NULL))"
                  " FROM m WHERE m.d IS NOT NULL) "
                  "SELECT DISTINCT substr(d, 1, 7) FROM m WHERE d IS NOT NULL");
    const QList<db::Row> rows = house ? main.query(sql, {*house}) : main.query(sql);
    QStringList months;
    for (const db::Row& r : rows) {
        const QDate d = QDate::fromString(r.value(0).toString(), QStringLiteral("yyyy-MM"));
        if (d.isValid()) months << core::files::monthText(d);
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
