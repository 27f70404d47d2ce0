#include "backup/config/config_limits.h"

#include "backup/config/config_copy.h"
#include "core/data/schema.h"
#include "platform/db/connection.h"
#include "platform/db/value_codec.h"

namespace backup::config {

RowLimit rowLimit(const QString& table) {
    const auto is = [&table](const char* name) {
        return table.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
    };
    if (is("BuildInfor") || is("StoreHouse") || is("WenSWz"))
        return {kMaxStorehouses,
                QStringLiteral("每个仓房一行，测温系统最多%1个仓房").arg(kMaxStorehouses)};
    if (is("BuildType"))
        return {kMaxStorehouses * kMaxSplittersPerStorehouse,
                QStringLiteral("每个分线器一行，最多%1个仓房、每个仓房最多%2个分线器")
                    .arg(kMaxStorehouses)
                    .arg(kMaxSplittersPerStorehouse)};
    if (is("CanShuB"))
        return {kMaxUnits, QStringLiteral("每个分机一行，测温系统最多%1个分机").arg(kMaxUnits)};
    if (is("CanShuA")) return {1, QStringLiteral("系统参数只有一行")};
    if (is("StoreName")) return {1, QStringLiteral("库名只有一行")};
    return {};
}

qint64 maxConfigFileBytes(db::Connection& main) {
    // A text cell: its characters at 4 bytes each and its length; a number
    // or anything else: 8 bytes and its type. A row adds its number, size
    // and place on its page.
    constexpr qint64 kText = 4 * core::kTextColumnSize + 9, kOther = 9, kRow = 32;
    constexpr qint64 kFilePages = 1 << 20;
    qint64 content = 0;
    for (const QString& table : configOrder()) {
        qint64 row = kRow;
        for (const QString& type : main.declaredTypesOf(table))
            row += db::columnTypeOf(type) == db::ColumnType::Text ? kText : kOther;
        content += rowLimit(table).rows * row;
    }
    return 2 * content + kFilePages;
}

}  // namespace backup::config
