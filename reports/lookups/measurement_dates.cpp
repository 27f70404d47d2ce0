#include "reports/lookups/measurement_dates.h"

namespace reports {

namespace {

// The distinct storehouse numbers of TestData, one index seek each: the
// table's rows carry a 1 KB point blob, so a walk of every row (or even of
// the whole index) is what these lists must avoid.
const QString kHouses = QStringLiteral(
    "with recursive h(n) as (select min(HouseNo) from TestData"
    " union all select (select min(HouseNo) from TestData where HouseNo > h.n)"
    " from h where h.n is not null) ");

}  // namespace

std::vector<int> measurementYears(db::Connection& conn) {
    // Per storehouse, jump from its first measurement to the first one of
    // each later year.
    std::vector<int> years;
    const QString sql =
        kHouses +
        QStringLiteral(
            ", y(n, d) as (select n, (select min(TestDate) from TestData where HouseNo = h.n)"
            " from h where n is not null"
            " union all select y.n, (select min(TestDate) from TestData where HouseNo = y.n and"
            " TestDate >= (cast(substr(y.d, 1, 4) as integer) + 1) || '-01-01 00:00:00')"
            " from y where y.d is not null)"
            " select distinct substr(d, 1, 4) from y where d is not null order by 1");
    for (const db::Row& r : conn.query(sql)) {
        bool ok = false;
        const int y = r.value(0).toString().toInt(&ok);
        if (ok) years.push_back(y);
    }
    return years;
}

std::vector<int> measurementDays(db::Connection& conn, int year, int month) {
    std::vector<int> days;
    const QDate first(year, month, 1);
    if (!first.isValid()) return days;
    const QString sql = kHouses + QStringLiteral(
                                      "select distinct substr(t.TestDate, 9, 2) from h join "
                                      "TestData t on t.HouseNo = h.n"
                                      " and t.TestDate >= ? and t.TestDate < ? order by 1");
    for (const db::Row& r :
         conn.query(sql, {db::toDbDate(first.startOfDay()),
                          db::toDbDate(first.addMonths(1).startOfDay())})) {
        bool ok = false;
        const int d = r.value(0).toString().toInt(&ok);
        if (ok) days.push_back(d);
    }
    return days;
}

std::set<int> housesMeasuredOn(db::Connection& conn, const QDate& day) {
    std::set<int> houses;
    if (!day.isValid()) return houses;
    const QString sql =
        kHouses + QStringLiteral("select n from h where n is not null and exists (select 1 from"
                                 " TestData t where t.HouseNo = h.n and t.TestDate >= ?"
                                 " and t.TestDate < ?)");
    for (const db::Row& r : conn.query(
             sql, {db::toDbDate(day.startOfDay()), db::toDbDate(day.addDays(1).startOfDay())}))
        houses.insert(r.value(0).toInt());
    return houses;
}

}  // namespace reports
