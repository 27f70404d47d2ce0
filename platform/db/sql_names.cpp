// Quoting of SQL names (sql_names.h): the one function that quotes a table,
// column or index name for SQL text.
#include "platform/db/sql_names.h"

namespace db {

QString quoteIdent(const QString& name) {
    QString q = name;
    q.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

}  // namespace db
