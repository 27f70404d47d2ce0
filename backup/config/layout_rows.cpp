#include "backup/config/layout_rows.h"

#include <QStringList>

#include "config/storehouse/storehouse_row.h"
#include "core/values/config_columns.h"
#include "core/values/storehouse_values.h"

namespace backup::config {

namespace {

namespace bi = core::values::buildinfor;
using core::values::ColumnRule;

// A grid of more points than a measurement holds: no one column is at
// fault, so each of the three is told with its value.
QString gridRefusal(const QVariantList& row, int rowNumber, const QString& owner) {
    const ColumnRule sizes[] = {bi::kLength, bi::kWidth, bi::kHeight};
    QStringList told;
    qint64 size[3] = {};
    for (int k = 0; k < 3; ++k) {
        const QVariant v = row.value(sizes[k].position);
        size[k] = qint64(core::values::storedNumber(v).value_or(0));
        told << QStringLiteral("“%1”（%2列）的值“%3”")
                    .arg(sizes[k].boxLabel(), QLatin1String(sizes[k].column),
                         core::values::shownValue(v));
    }
    // The kind as the editor's list shows it: one it has not counts as flat.
    const int kind = ::config::boxesOfBuildInforRow(row).kindIndex;
    return QStringLiteral("%1中%2的布点（表BuildInfor第%3行）：%4，共%5个测温点，超过%6个")
        .arg(QString::fromUtf8(bi::kLength.window), owner, QString::number(rowNumber),
             told.join(QStringLiteral("、")),
             QString::number(core::values::gridPoints(kind, size[0], size[1], size[2])),
             QString::number(core::values::kMostPoints));
}

}  // namespace

QString checkLayoutRows(const QList<QVariantList>& rows) {
    const core::values::ConfigTable& table =
        *core::values::configTable(QStringLiteral("BuildInfor"));
    for (int r = 0; r < rows.size(); ++r) {
        const ::config::InputCheck check = ::config::checkBuildInforRow(rows[r]);
        if (check.input) continue;
        const QString owner = table.ownerOf(rows[r]);
        if (check.column < 0) return gridRefusal(rows[r], r + 1, owner);
        const ColumnRule& c = table.columns[size_t(check.column)];
        return c.refusal(rows[r].value(check.column), owner, r + 1);
    }
    return {};
}

}  // namespace backup::config
