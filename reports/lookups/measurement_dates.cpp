#include "reports/lookups/measurement_dates.h"

namespace reports {

std::vector<int> MeasurementYears(db::Connection& conn) {
    std::vector<int> years;
    for (const db::Row& r :
         conn.query(QStringLiteral("select distinct substr(TestDate, 1, 4) from TestData"
                                   " where TestDate is not null order by 1"))) {
        bool ok = false;
        const int y = r.value(0).toString().toInt(&ok);
        if (ok) years.push_back(y);
    }
    return years;
}

std::vector<int> MeasurementDays(db::Connection& conn, int year, int month) {
    std::vector<int> days;
    const QDate first(year, month, 1);
    if (!first.isValid()) return days;
    for (const db::Row& r : conn.query(
             QStringLiteral("select distinct substr(TestDate, 9, 2) from TestData"
                            " where TestDate >= ? and TestDate < ? order by 1"),
             {db::toDbDate(first.startOfDay()), db::toDbDate(first.addMonths(1).startOfDay())})) {
        bool ok = false;
        const int d = r.value(0).toString().toInt(&ok);
        if (ok) days.push_back(d);
    }
    return days;
}

std::set<int> HousesMeasuredOn(db::Connection& conn, const QDate& day) {
    std::set<int> houses;
    if (!day.isValid()) return houses;
    for (const db::Row& r :
         conn.query(QStringLiteral("select distinct HouseNo from TestData"
                                   " where TestDate >= ? and TestDate < ?"),
                    {db::toDbDate(day.startOfDay()), db::toDbDate(day.addDays(1).startOfDay())}))
        if (!r.value(0).isNull()) houses.insert(r.value(0).toInt());
    return houses;
}

}  // namespace reports
