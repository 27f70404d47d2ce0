// The layout editor's save check of each BuildInfor row of a configuration
// copy (config/storehouse/storehouse_row), told as every other refusal of a
// copy is: the window and box, then the table, row, column and value
// (core/values/column_rule.h), not in the editor's own words, which name
// only the box it puts the cursor in.
#pragma once

#include <QList>
#include <QString>
#include <QVariantList>

namespace backup::config {

// Empty when the editor would save every row of `rows` (BuildInfor's, in the
// copy's order); else the first refusal.
QString checkLayoutRows(const QList<QVariantList>& rows);

}  // namespace backup::config
