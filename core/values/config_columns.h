// The columns of the seven configuration tables (those a configuration
// backup carries: BuildInfor, BuildType, StoreHouse, StoreName, CanShuA,
// CanShuB, WenSWz), each as a ColumnRule: the window and box that store it
// and, where that window judges more than the column's type, its rule. The
// configuration restore tells a value of a copy at its place here and holds
// it to its rule.
#pragma once

#include <QString>
#include <QVariantList>
#include <span>

#include "core/values/column_rule.h"

namespace core::values {

struct ConfigTable {
    const char* table;
    // The column naming the storehouse (or, with `ownerIsUnit`, the unit) a
    // row is of; -1 for a table of one row.
    int ownerColumn;
    bool ownerIsUnit;
    std::span<const ColumnRule> columns;  // every column, in table order
    // A rule across the columns of a row (row from 1); nullptr for none.
    QString (*rowProblem)(const QVariantList& row, int rowNumber) = nullptr;

    // Whose row it is, as a refusal names it: "仓编号4", "分机1"; empty for a
    // table of one row or a row whose owner is no number.
    QString ownerOf(const QVariantList& row) const;
    // The first value of the row (row from 1) its rule refuses, told at its
    // place with its owner (the owner's own column without); else the row's
    // rule across columns. Empty when the row keeps to every rule.
    QString rowRefusal(const QVariantList& row, int rowNumber) const;
};

// The table by name (case-insensitive); nullptr for another table.
const ConfigTable* configTable(const QString& table);

}  // namespace core::values
