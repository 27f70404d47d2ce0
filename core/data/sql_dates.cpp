/*
 * Builds the SQL month and day expressions over a stored date column, and the matching texts for a
 * QDate, so a query can bind monthText or dayText against sqlMonthExpr or sqlDayExpr and compare
 * equal texts. Each column name passes a pattern check and is quoted before it enters the SQL.
 */
#include "core/data/sql_dates.h"

#include <QRegularExpression>

#include "platform/db/connection.h"
#include "platform/db/db_failure.h"
#include "platform/db/sql_names.h"

namespace core {

namespace {
// Column names are code constants, never user input; refuse anything else.
QString checkedColumn(const QString& column) {
    // Only ASCII identifiers match: "TestDate" passes, while "a b" or "x;--" fail and throw a
    // DbError of kind Other.
    static const QRegularExpression ident(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!ident.match(column).hasMatch())
        throw db::DbError(db::ErrorKind::Other, db::kInternalText, QString(),
                          QStringLiteral("not a column name: %1").arg(column));
    return db::quoteIdent(column);
}
}  // namespace

QString sqlMonthExpr(const QString& column) {
    // strftime over a stored "2024-05-17 08:00:00" gives "2024年05月", the text monthText gives for
    // any day of May 2024.
    return QStringLiteral("strftime('%Y年%m月', %1)").arg(checkedColumn(column));
}

QString sqlDayExpr(const QString& column) {
    return QStringLiteral("strftime('%Y-%m-%d', %1)").arg(checkedColumn(column));
}

QString monthText(const QDate& d) {
    return d.toString(QStringLiteral("yyyy年MM月"));
}
QString dayText(const QDate& d) {
    return d.toString(QStringLiteral("yyyy-MM-dd"));
}

}  // namespace core
