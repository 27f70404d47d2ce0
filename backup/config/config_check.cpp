#include "backup/config/config_check.h"

#include <QSet>
#include <cmath>
#include <limits>
#include <optional>

#include "backup/config/config_copy.h"
#include "config/storehouse/storehouse_row.h"
#include "core/data/schema.h"
#include "core/values/settings_values.h"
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

QString shown(const QVariant& v) {
    if (v.typeId() == QMetaType::QByteArray) return QStringLiteral("二进制数据");
    QString t =
        v.typeId() == QMetaType::Double ? QString::number(v.toDouble(), 'g', 15) : v.toString();
    if (t.size() > 20) t = t.left(20) + QStringLiteral("…");
    return t;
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
                return QStringLiteral("表%1第%2行%3列的值“%4”%5")
                    .arg(table)
                    .arg(r + 1)
                    .arg(names[k], shown(v), problem);
        }
    return {};
}

QString checkStorehouses(const QList<QVariantList>& rows) {
    QSet<QString> names;
    QSet<qint64> numbers;
    for (int r = 0; r < rows.size(); ++r) {
        const QVariantList& row = rows[r];
        const QString name = row.value(0).toString().trimmed();
        const auto refuse = [&](const QString& why) {
            return QStringLiteral("表BuildInfor第%1行(%2):%3").arg(r + 1).arg(name, why);
        };
        const ::config::InputCheck check = ::config::checkBuildInforRow(row);
        if (!check.input) return refuse(check.message);
        if (names.contains(name)) return refuse(::config::kNameInUseMessage);
        names.insert(name);
        // Numbers are whole by now (checkValues); a text one reads as it would be stored.
        const QVariant number = row.value(9);
        const qint64 n = qint64(number.toString().trimmed().toDouble());
        if (number.isNull() || n < 1) return refuse(QStringLiteral("仓编号必须是大于0的整数"));
        if (numbers.contains(n)) return refuse(QStringLiteral("仓编号%1重复").arg(n));
        numbers.insert(n);
    }
    return {};
}

// The settings rows' values held to what 检测设置 and the other settings
// windows take (a unit type, a port, a wait, a unit number, …), as the
// station's readers take them: a copy with one outside is refused naming
// the table, row, column, box and value.
QString checkSettingsValues(const QString& table, const QList<QVariantList>& rows) {
    for (int r = 0; r < rows.size(); ++r) {
        const QString problem = core::values::settingsRowProblem(table, r + 1, rows[r]);
        if (!problem.isEmpty()) return problem;
    }
    return {};
}

}  // namespace

QString checkConfigRows(db::Connection& main, db::Connection& config) {
    for (const Needed& n : kNeeded) {
        const QString table = QString::fromLatin1(n.table);
        const QVariant any = config.scalar(QStringLiteral("SELECT 1 FROM %1 LIMIT 1")
                                               .arg(db::quoteIdent(config.tableName(table))));
        if (!any.isValid())
            return QStringLiteral("表%1没有数据,%2").arg(table, QString::fromUtf8(n.without));
    }
    for (const QString& table : configOrder()) {
        const int columns = static_cast<int>(main.columnsOf(table).size());
        const QList<QVariantList> rows = storedRows(config, table, columns);
        QString wrong = checkValues(main, table, rows);
        if (wrong.isEmpty() && table == QLatin1String("BuildInfor")) wrong = checkStorehouses(rows);
        if (wrong.isEmpty()) wrong = checkSettingsValues(table, rows);
        if (!wrong.isEmpty()) return wrong;
    }
    return {};
}

}  // namespace backup::config
