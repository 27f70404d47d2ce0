// SQL forms for the month and day groupings of measurement dates, so every
// query that groups or filters TestData by month or day uses the same text.
// Dates are stored as "yyyy-MM-dd hh:mm:ss".
#pragma once

#include <QDate>
#include <QString>

namespace core {

// An expression giving "2024年05月" for the column (a plain column name).
QString sqlMonthExpr(const QString& column);
// An expression giving "2024-05-01" for the column.
QString sqlDayExpr(const QString& column);

// The same texts for a date in code, to bind against the expressions above.
QString monthText(const QDate& d);  // "2024年05月"
QString dayText(const QDate& d);    // "2024-05-01"

}  // namespace core
