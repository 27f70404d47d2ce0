#include "backup/config/config_check.h"

#include "backup/config/config_copy.h"
#include "backup/config/config_keys.h"
#include "backup/config/config_limits.h"
#include "backup/config/layout_rows.h"
#include "backup/config/taken_rows.h"
#include "core/values/config_columns.h"
#include "platform/db/connection.h"
#include "platform/db/sql_names.h"

namespace backup::config {

namespace {

// The tables a restore may not leave empty, and what the station would be
// left without.
struct Needed {
    const char* table;
    const char* without;
};
constexpr Needed kNeeded[] = {
    {"BuildInfor", "恢复后测温系统将没有仓房"},
    {"StoreHouse", "恢复后测温系统将没有仓房"},
    {"CanShuA", "恢复后测温系统将没有系统参数"},
    {"CanShuB", "恢复后检测设置将没有分机参数，无法应用"},
    {"StoreName", "恢复后测温软件将无法启动"},
};

// The row count before a row is read: more rows than the station can have
// are no configuration of it.
QString checkRowCount(db::Connection& config, const QString& table) {
    const RowLimit limit = rowLimit(table);
    if (limit.rows <= 0) return {};
    const qint64 count = config
                             .scalar(QStringLiteral("SELECT COUNT(*) FROM %1")
                                         .arg(db::quoteIdent(config.tableName(table))))
                             .toLongLong();
    if (count <= limit.rows) return {};
    return QStringLiteral("表%1有%2行，最多只能有%3行（%4）")
        .arg(table)
        .arg(count)
        .arg(limit.rows)
        .arg(limit.why);
}

// Each row's values by the rules of the windows that store them
// (core/values/config_columns.h), for what a column's type leaves open: a
// unit type, a size, a port, a wait, a unit number, 高温点 not below 低温点, ….
QString checkRuleValues(const QString& table, const QList<QVariantList>& rows) {
    const core::values::ConfigTable* t = core::values::configTable(table);
    if (!t) return {};
    for (int r = 0; r < rows.size(); ++r)
        if (QString refused = t->rowRefusal(rows[r], r + 1); !refused.isEmpty()) return refused;
    return {};
}

// The rules of the windows that store each table, row by row, in their own
// words: one line per table and rule, in the order they are asked.
using RowRule = QString (*)(const QString& table, const QList<QVariantList>& rows);
const std::pair<const char*, RowRule> kRowRules[] = {
    {"BuildInfor",
     [](const QString&, const QList<QVariantList>& rows) { return checkLayoutRows(rows); }},
    {"BuildInfor", checkRuleValues},
    {"BuildType", checkRuleValues},
    {"StoreHouse", checkRuleValues},
    {"StoreName", checkRuleValues},
    {"WenSWz", checkRuleValues},
    {"CanShuA", checkRuleValues},
    {"CanShuB", checkRuleValues},
};

}  // namespace

QString checkConfigRows(db::Connection& main, db::Connection& config, ConfigRows* taken) {
    for (const Needed& n : kNeeded) {
        const QString table = QString::fromLatin1(n.table);
        const QVariant any = config.scalar(QStringLiteral("SELECT 1 FROM %1 LIMIT 1")
                                               .arg(db::quoteIdent(config.tableName(table))));
        if (!any.isValid())
            return QStringLiteral("表%1没有数据，%2").arg(table, QString::fromUtf8(n.without));
    }
    for (const QString& table : configOrder())
        if (QString wrong = checkRowCount(config, table); !wrong.isEmpty()) return wrong;
    TakenRows rows = takeConfigRows(main, config);
    if (!rows.refusal.isEmpty()) return rows.refusal;
    for (const auto& [table, rule] : kRowRules)
        if (QString wrong =
                rule(QString::fromLatin1(table), rows.rows.value(QString::fromLatin1(table)));
            !wrong.isEmpty())
            return wrong;
    if (QString wrong = checkConfigKeys(rows.rows); !wrong.isEmpty()) return wrong;
    if (taken) *taken = std::move(rows.rows);
    return {};
}

}  // namespace backup::config
