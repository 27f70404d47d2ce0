/*
 * Converts between the station's Chinese date wording and the database's "yyyy-MM" and date-time
 * text.
 */
#include "core/lookups/test_time.h"

#include <QRegularExpression>

namespace core {

QDateTime parseTestTime(const QString& text) {
    // Month, day and time parts may have one or two digits, and blanks are allowed around the
    // whole text and between date and time.
    static const QRegularExpression re(QStringLiteral(
        "^\\s*(\\d{4})年(\\d{1,2})月(\\d{1,2})日\\s*(\\d{1,2}):(\\d{1,2}):(\\d{1,2})\\s*$"));
    auto m = re.match(text);
    if (!m.hasMatch()) return {};
    QDate d(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    QTime t(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
    // A date that does not exist, such as 2月30日, gives an invalid QDateTime.
    if (!d.isValid() || !t.isValid()) return {};
    return QDateTime(d, t);
}

QString formatTestTime(const QDateTime& t) {
    return t.toString(QStringLiteral("yyyy年MM月dd日 hh:mm:ss"));
}

QString yearMonthToDbPrefix(const QString& yearMonth) {
    static const QRegularExpression re(QStringLiteral("^\\s*(\\d{4})年(\\d{1,2})月\\s*$"));
    auto m = re.match(yearMonth);
    if (!m.hasMatch()) return {};
    int month = m.captured(2).toInt();
    if (month < 1 || month > 12) return {};
    // "2024年3月" gives "2024-03". Month 0 or 13 gives "".
    return QStringLiteral("%1-%2").arg(m.captured(1)).arg(month, 2, 10, QLatin1Char('0'));
}

QString dbPrefixToYearMonth(const QString& prefix) {
    // Only the first seven characters count, so "2024-03-15 …" gives "2024年03月".
    if (prefix.size() < 7 || prefix[4] != QLatin1Char('-')) return {};
    return prefix.left(4) + QStringLiteral("年") + prefix.mid(5, 2) + QStringLiteral("月");
}

}  // namespace core
