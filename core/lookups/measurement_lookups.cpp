/*
 * Lists and reads one storehouse's TestData rows by month and by exact time. Both lists start with
 * an empty entry ahead of the values. The queries compare TestDate as text of the form "yyyy-MM-dd
 * hh:mm:ss", so month prefixes and ranges work by string order. The conversions between "yyyy年MM月"
 * and "yyyy-MM" come from test_time.
 */
#include "core/lookups/measurement_lookups.h"

#include "core/lookups/lookup_support.h"
#include "core/lookups/stored_text.h"
#include "core/lookups/test_time.h"

namespace core {

QStringList ListDataMonths(std::int16_t houseNo, SharedState& s) {
    QStringList result{QString()};
    auto conn = detail::sharedConnection(s);
    // One index seek per month (the first date from the start of the next),
    // not every row of the storehouse's years.
    const auto rows = conn->query(
        QStringLiteral("with recursive m(d) as ("
                       " select (select min(TestDate) from TestData where HouseNo = ?1"
                       "         and TestDate is not null)"
                       " union all"
                       " select (select min(TestDate) from TestData where HouseNo = ?1 and"
                       "         TestDate >= date(substr(m.d, 1, 7) || '-01', '+1 month'))"
                       " from m where m.d is not null) "
                       "select distinct substr(d, 1, 7) as ym from m where d is not null"
                       " order by ym"),
        {int(houseNo)});
    for (const auto& row : rows) {
        // A prefix that is not of the form "yyyy-MM" gives "" and is left out of the list.
        QString ym = dbPrefixToYearMonth(row.value(0).toString());
        if (!ym.isEmpty()) result << ym;
    }
    return result;
}

QStringList ListMonthTestTimes(std::int16_t houseNo, const QString& yearMonth, SharedState& s) {
    QStringList result{QString()};
    const QString prefix = yearMonthToDbPrefix(yearMonth);
    if (prefix.isEmpty()) return result;
    auto conn = detail::sharedConnection(s);
    // The month as a range of the index ("yyyy-MM" up to the next prefix).
    QString after = prefix;
    // The last digit is raised by one, so "2024-03" gives "2024-04" and "2024-09" gives "2024-0:".
    // ':' sorts after every digit, so the range still ends right after that month.
    after.back() = QChar(after.back().unicode() + 1);
    const auto rows = conn->query(
        QStringLiteral("select TestDate from TestData where HouseNo = ? and TestDate >= ? and"
                       " TestDate < ? and substr(TestDate, 1, 7) = ? order by TestDate"),
        {int(houseNo), prefix, after, prefix});
    for (const auto& row : rows) {
        QString d = row.value(0).toString();  // "yyyy-MM-dd hh:mm:ss"
        // A date shorter than "yyyy-MM-dd hh:mm:ss" is skipped. Otherwise "2024-03-05 08:30:00"
        // becomes "05日 08:30:00".
        if (d.size() < 19) continue;
        result << d.mid(8, 2) + QStringLiteral("日 ") + d.mid(11, 8);
    }
    return result;
}

QString AdviceTextOf(std::int16_t houseNo, const QString& testTime, SharedState& s) {
    const QDateTime t = parseTestTime(testTime);
    if (!t.isValid())
        throw db::DbError(db::ErrorKind::Other,
                          QStringLiteral("检测时间格式不对：%1").arg(testTime));
    auto conn = detail::sharedConnection(s);
    // The time must match TestDate exactly as db::toDbDate writes it. If several rows match, the
    // first one returned supplies the text.
    const auto rows = conn->query(
        QStringLiteral("select JianYi from TestData where HouseNo = ? and TestDate = ?"),
        {int(houseNo), db::toDbDate(t)});
    if (rows.isEmpty())
        throw db::DbError(db::ErrorKind::Other,
                          QStringLiteral("没有该次检测记录：%1").arg(testTime));
    return withoutTrailingBlanks(rows.first().value(0).toString());
}

}  // namespace core
