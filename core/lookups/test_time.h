// The station's text form of a measurement time, "yyyy年MM月dd日 hh:mm:ss",
// and the month texts its lists use.
#pragma once

#include <QDateTime>
#include <QString>

namespace core {

// Invalid QDateTime when the text is not a measurement time. Single-digit
// month, day or hour fields are accepted too.
QDateTime parseTestTime(const QString& text);
QString formatTestTime(const QDateTime& t);  // "yyyy年MM月dd日 hh:mm:ss"

// "yyyy年MM月" <-> "yyyy-MM" (the stored date's first seven characters);
// "" when the text is no year-month.
QString yearMonthToDbPrefix(const QString& yearMonth);
QString dbPrefixToYearMonth(const QString& prefix);

}  // namespace core
