#include "backup/config/taken_rows.h"

#include <cfloat>
#include <cmath>
#include <limits>
#include <optional>

#include "backup/config/config_copy.h"
#include "core/data/schema.h"
#include "core/values/config_columns.h"
#include "core/values/value_rule.h"
#include "platform/db/connection.h"
#include "platform/db/sql_names.h"
#include "platform/db/value_codec.h"

namespace backup::config {

namespace {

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

// What a number column of the station's declared type takes; nothing for a
// column that is not a number.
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
            return Range{false, -FLT_MAX, FLT_MAX};
        case db::ColumnType::Double:
            return Range{false, -kAny, kAny};
        default:
            return std::nullopt;
    }
}

// A value taken into its column: the value to judge and write, or why the
// column cannot hold it.
struct Taken {
    QVariant value;
    QString problem = {};
};

Taken takeNumber(const QVariant& v, const Range& r) {
    // Blanks are no value, in a number column as in a box: missing, and
    // judged as missing by the column's rule.
    if (core::values::isMissing(v)) return {QVariant()};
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
            // QString::trimmed drops every kind of blank: an ideographic or a
            // no-break blank before a figure is no part of it.
            d = v.toString().trimmed().toDouble(&ok);
            break;
        default:
            ok = false;
            break;
    }
    if (!ok || !std::isfinite(d)) return {{}, QStringLiteral("不是数字")};
    if (r.whole && d != std::floor(d)) return {{}, QStringLiteral("不是整数")};
    if (d < r.low || d > r.high) return {{}, QStringLiteral("超出该列的范围")};
    if (v.typeId() == QMetaType::LongLong) return {v};
    // A yes/no bounds nothing here (its rule does): beyond 64 bits it stays
    // the number it is.
    if (r.whole && std::fabs(d) < 0x1p62) return {QVariant(qint64(d))};
    return {QVariant(d)};
}

// A text column holds text: a number as its box would show it, binary
// data never.
Taken takeText(const QVariant& v) {
    switch (v.typeId()) {
        case QMetaType::QString:
            if (v.toString().size() > core::kTextColumnSize)
                return {{}, QStringLiteral("长于%1个字符").arg(core::kTextColumnSize)};
            return {v};
        case QMetaType::LongLong:
            return {QString::number(v.toLongLong())};
        case QMetaType::Double:
            return {QString::number(v.toDouble(), 'g', 15)};
        default:
            return {{}, QStringLiteral("不是文本")};
    }
}

Taken takeValue(const QVariant& v, db::ColumnType type) {
    if (!v.isValid() || v.isNull()) return {QVariant()};
    if (const auto range = rangeOf(type)) return takeNumber(v, *range);
    if (type == db::ColumnType::Text) return takeText(v);
    return {v};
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

}  // namespace

TakenRows takeConfigRows(db::Connection& main, db::Connection& config) {
    TakenRows out;
    for (const QString& table : configOrder()) {
        const QStringList names = main.columnsOf(table);
        QList<db::ColumnType> types;
        for (const QString& t : main.declaredTypesOf(table)) types << db::columnTypeOf(t);
        QList<QVariantList> rows = storedRows(config, table, int(names.size()));
        for (int r = 0; r < rows.size(); ++r) {
            const QVariantList stored = rows[r];
            for (int k = 0; k < names.size() && k < types.size(); ++k) {
                Taken taken = takeValue(stored[k], types[k]);
                if (!taken.problem.isEmpty()) {
                    out.refusal = QStringLiteral("%1的值“%2”%3")
                                      .arg(placeOf(table, stored, r, k, names[k]),
                                           core::values::shownValue(stored[k]), taken.problem);
                    return out;
                }
                rows[r][k] = taken.value;
            }
        }
        out.rows.insert(table, rows);
    }
    return out;
}

void writeConfigRows(const ConfigRows& rows, db::Connection& main) {
    db::Transaction tx(main);
    for (const QString& table : configOrder())
        main.exec(QStringLiteral("DELETE FROM %1").arg(db::quoteIdent(main.tableName(table))));
    for (const QString& table : configOrder()) {
        QList<db::ColumnType> types;
        QStringList marks;
        for (const QString& t : main.declaredTypesOf(table)) {
            types << db::columnTypeOf(t);
            marks << QStringLiteral("?");
        }
        const QString insert =
            QStringLiteral("INSERT INTO %1 VALUES (%2)")
                .arg(db::quoteIdent(main.tableName(table)), marks.join(QLatin1Char(',')));
        for (const QVariantList& row : rows.value(table)) {
            QVariantList values;
            for (int k = 0; k < types.size(); ++k)
                values << db::storedValue(types[k], row.value(k));
            main.exec(insert, values);
        }
    }
    tx.commit();
}

}  // namespace backup::config
