// A stored BuildInfor row as the layout editor's boxes would show it, so a
// row that reaches the table by another road (a configuration restore) is
// held to the same save check as one typed into the editor.
#pragma once

#include <QVariantList>

#include "config/storehouse/storehouse_input.h"

namespace config {

// BuildInfor's columns the boxes come from.
inline constexpr int kBuildInforColumns = 20;

// `row` in BuildInfor's column order. A missing value in a column the editor
// fills with a default of its own (the carried-through columns, the sensor
// positions, the correction) takes that default; a missing name or size
// stays an empty box and is refused like one.
StorehouseBoxes boxesOfBuildInforRow(const QVariantList& row);

// The editor's save check of one stored row.
InputCheck checkBuildInforRow(const QVariantList& row);

}  // namespace config
