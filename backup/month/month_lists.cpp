#include "backup/month/month_lists.h"

#include "backup/sbf/month_file_name.h"
#include "platform/db/connection.h"

namespace backup::month {

QStringList measuredMonths(db::Connection& main, std::optional<int> house) {
    // Dates are stored "yyyy-MM-dd hh:mm:ss": the first seven characters name
    // the month. Both forms run over the (HouseNo, TestDate) index alone.
    QList<db::Row> rows;
    if (house)
        rows = main.query(QStringLiteral("SELECT DISTINCT substr(TestDate, 1, 7) FROM TestData "
                                         "WHERE HouseNo = ? AND TestDate IS NOT NULL"),
                          {*house});
    else
        rows =
            main.query(QStringLiteral("SELECT DISTINCT substr(TestDate, 1, 7) FROM TestData "
                                      "WHERE TestDate IS NOT NULL"));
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
