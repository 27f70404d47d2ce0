#include "backup/config/config_check.h"

#include <cmath>
#include <limits>
#include <optional>

#include "backup/config/config_copy.h"
#include "backup/config/config_keys.h"
#include "backup/config/config_limits.h"
#include "backup/config/layout_rows.h"
#include "core/data/schema.h"
#include "core/values/config_columns.h"
#include "platform/db/connection.h"
#include "platform/db/sql_names.h"
#include "platform/db/value_codec.h"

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
    {"StoreName", "恢复后测温软件将无法启动"},
};

QList<QVariantList> storedRows(db::Connection& c, const QString& table, int columns) {
    QList<QVariantList> rows;
    c.run(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(db::quoteIdent(c.tableName(table))),
          {}, [&](sqlite3_stmt* s) {
              QVariantList row;
              row.reserve(columns);
              for (int i = 0; i < columns; ++i) row << db::columnValue(s, i);
              rows << row;
          });
    return rows;
}

struct Range {
    bool whole;
    double low, high;
};

// What a number column of the main table's declared type takes; nothing for
// a column that is not a number.
std::optional<Range> rangeOf(db::ColumnType t) {
    constexpr double kAny = std::numeric_limits<double>::max();
    switch (t) {
        case db::ColumnType::Int16:
            return Range{true, -32768, 32767};
        case db::ColumnType::Int32:
            return Range{true, -2147483648.0, 2147483647.0};
        case db::ColumnType::Byte:
            return Range{true, 0, 255};
        case db::ColumnType::Boolean:
            return Range{true, -kAny, kAny};
        case db::ColumnType::Single:
            return Range{false, -std::numeric_limits<float>::max(),
                         std::numeric_limits<float>::max()};
        case db::ColumnType::Double:
            return Range{false, -kAny, kAny};
        default:
            return std::nullopt;
    }
}

// Empty when `v` fits the column; else why not.
QString valueProblem(const QVariant& v, const Range& r) {
    if (!v.isValid() || v.isNull()) return {};
    bool ok = true;
    double d = 0;
    switch (v.typeId()) {
        case QMetaType::LongLong:
            d = double(v.toLongLong());
            break;
        case QMetaType::Double:
            d = v.toDouble();
            break;
        case QMetaType::QString:
            d = v.toString().trimmed().toDouble(&ok);
            break;
        default:
            ok = false;
            break;
    }
    if (!ok || !std::isfinite(d)) return QStringLiteral("不是数字");
    if (r.whole && d != std::floor(d)) return QStringLiteral("不是整数");
    if (d < r.low || d > r.high) return QStringLiteral("超出该列的范围");
    return {};
}

// Empty when `v` fits a text column: text (a number is stored as its text)
// of at most core::kTextColumnSize characters.
QString textProblem(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return {};
    if (v.typeId() == QMetaType::QByteArray) return QStringLiteral("不是文本");
    if (v.typeId() == QMetaType::QString && v.toString().size() > core::kTextColumnSize)
        return QStringLiteral("长于%1个字符").arg(core::kTextColumnSize);
    return {};
}

// Where a value of a copy sits, in the keeper's words first ("仓房布点中仓编号4的
// “仓名称”（表BuildInfor第4行HouseNo列）"), or as the table's cell alone for a
// column no window stores.
QString placeOf(const QString& table, const QVariantList& row, int r, int column,
                const QString& columnName) {
    const core::values::ConfigTable* t = core::values::configTable(table);
    if (!t || column >= int(t->columns.size()))
        return QStringLiteral("表%1第%2行%3列").arg(table).arg(r + 1).arg(columnName);
    return t->columns[size_t(column)].place(column == t->ownerColumn ? QString() : t->ownerOf(row),
                                            r + 1);
}

QString checkValues(db::Connection& main, const QString& table, const QList<QVariantList>& rows) {
    const QStringList names = main.columnsOf(table);
    const QStringList types = main.declaredTypesOf(table);
    for (int r = 0; r < rows.size(); ++r)
        for (int k = 0; k < names.size() && k < types.size(); ++k) {
            const db::ColumnType type = db::columnTypeOf(types[k]);
            const auto range = rangeOf(type);
            const QVariant& v = rows[r][k];
            const QString problem = range                          ? valueProblem(v, *range)
                                    : type == db::ColumnType::Text ? textProblem(v)
                                                                   : QString();
            if (!problem.isEmpty())
                return QStringLiteral("%1的值“%2”%3")
                    .arg(placeOf(table, rows[r], r, k, names[k]), core::values::shownValue(v),
                         problem);
        }
    return {};
}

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

QString checkConfigRows(db::Connection& main, db::Connection& config) {
    for (const Needed& n : kNeeded) {
        const QString table = QString::fromLatin1(n.table);
        const QVariant any = config.scalar(QStringLiteral("SELECT 1 FROM %1 LIMIT 1")
                                               .arg(db::quoteIdent(config.tableName(table))));
        if (!any.isValid())
            return QStringLiteral("表%1没有数据，%2").arg(table, QString::fromUtf8(n.without));
    }
    for (const QString& table : configOrder())
        if (QString wrong = checkRowCount(config, table); !wrong.isEmpty()) return wrong;
    ConfigRows rows;
    for (const QString& table : configOrder()) {
        const int columns = static_cast<int>(main.columnsOf(table).size());
        rows.insert(table, storedRows(config, table, columns));
        if (QString wrong = checkValues(main, table, rows[table]); !wrong.isEmpty()) return wrong;
    }
    for (const auto& [table, rule] : kRowRules)
        if (QString wrong =
                rule(QString::fromLatin1(table), rows.value(QString::fromLatin1(table)));
            !wrong.isEmpty())
            return wrong;
    return checkConfigKeys(rows);
}

}  // namespace backup::config
