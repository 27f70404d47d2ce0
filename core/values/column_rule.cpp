/*
 * Words where a column's value sits and why it was refused, joining the database's table and
 * column to the window, box and owner a keeper knows.
 */
#include "core/values/column_rule.h"

namespace core::values {

QString ColumnRule::place(const QString& owner, int row) const {
    const QLatin1String t(table);
    const QString name = QString::fromLatin1(column);
    // Row 2 gives "表CanShuA第2行UnitType列" and row 0 gives "表CanShuA的UnitType列"; table and column
    // names are read as Latin-1, window and box as UTF-8.
    const QString cell = row > 0 ? QStringLiteral("表%1第%2行%3列").arg(t).arg(row).arg(name)
                                 : QStringLiteral("表%1的%2列").arg(t, name);
    if (!box) return cell;
    QString where;
    if (window)
        where = QString::fromUtf8(window) + QStringLiteral("中") + owner + QStringLiteral("的");
    else if (!owner.isEmpty())
        where = owner + QStringLiteral("的");
    return QStringLiteral("%1“%2”（%3）").arg(where, boxLabel(), cell);
}

QString ColumnRule::refusal(const QVariant& stored, const QString& owner, int row) const {
    return valueRefusal(place(owner, row), rule, stored);
}

QString ColumnRule::cause(const QVariant& stored) const {
    if (isMissing(stored)) return boxLabel() + QStringLiteral("没有值");
    return QStringLiteral("%1“%2”不是%3").arg(boxLabel(), shownValue(stored), rule.allowed());
}

QString houseOwner(const QString& house, const QString& part) {
    return QStringLiteral("仓房“%1”%2").arg(house, part);
}

}  // namespace core::values
