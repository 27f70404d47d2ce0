// The keys of a configuration copy as the station's windows keep them: a
// storehouse's number and name once in BuildInfor and once in StoreHouse,
// the two tables naming the same storehouses; a splitter once per storehouse
// in BuildType (its number's rule, 1 to 16, then bounds how many); a storehouse once
// in WenSWz; BuildType and WenSWz rows only of storehouses BuildInfor names;
// a unit once in CanShuB; no more storehouses on a unit than its
// decoding takes (config_limits); and every storehouse with the rows the
// layout editor writes with it (a BuildType row for each of its splitters,
// its WenSWz row, its unit's CanShuB row). Read after the values fit their
// columns.
#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QVariantList>
#include <optional>

namespace backup::config {

// The stored rows of each configuration table, by the table's name as
// configOrder() spells it, columns in table order.
using ConfigRows = QHash<QString, QList<QVariantList>>;

// A refusal of row `row` (from 0) of `table`, naming its storehouse or unit
// (`whose`, left out when empty): "表BuildInfor第2行（2号仓）：仓编号1重复".
QString rowRefusal(const QString& table, int row, const QString& whose, const QString& what);

// A key column's value as a whole number (a number or its text); none for
// a null or anything else.
std::optional<qint64> wholeKey(const QVariant& v);

// Empty when the keys are sound; else the first fault, naming the table, the
// row (from 1, in the copy's order) and the storehouse or unit.
QString checkConfigKeys(const ConfigRows& rows);

}  // namespace backup::config
