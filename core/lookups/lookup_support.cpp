/*
 * Gives the lookups the shared connection and turns field values into label text.
 */
#include "core/lookups/lookup_support.h"

#include <QDateTime>

#include "core/lookups/stored_text.h"

namespace core::detail {

// Throws rather than returning null, so callers may use the pointer without checking it.
std::shared_ptr<db::Connection> sharedConnection(SharedState& s) {
    if (!s.data.MainDataEnv || !s.data.MainDataEnv->conn)
        throw db::DbError(db::ErrorKind::Other, QStringLiteral("数据库没有打开"));
    return s.data.MainDataEnv->conn;
}

// Floats show 7 significant digits and doubles 15, so 12.5 shows as "12.5". A date-time at exactly
// midnight shows only its date, for example "2024-03-05".
QString displayText(const QVariant& v) {
    switch (v.typeId()) {
        case QMetaType::Float:
            return QString::number(v.toFloat(), 'g', 7);
        case QMetaType::Double:
            return QString::number(v.toDouble(), 'g', 15);
        case QMetaType::QDateTime: {
            QDateTime t = v.toDateTime();
            if (t.time() == QTime(0, 0)) return t.date().toString(QStringLiteral("yyyy-MM-dd"));
            return t.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        }
        case QMetaType::QDate:
            return v.toDate().toString(QStringLiteral("yyyy-MM-dd"));
        case QMetaType::QString:
            return withoutTrailingBlanks(v.toString());
        default:
            return v.toString();
    }
}

}  // namespace core::detail
