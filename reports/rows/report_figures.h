// The figures a report prints for the readings of one storehouse: per layer
// the average, highest and lowest valid reading, and over every layer the
// storehouse's highest and lowest. They follow the layer statistics' rules
// (core/stats/layer_figures.h); nothing outside the grid or past the reading
// arrays is read. The builders refuse a grid larger than the reading arrays
// (see gridRefusal) before they build anything.
#pragma once

#include <QVariantList>
#include <vector>

#include "core/state/shared_state.h"
#include "core/stats/layer_figures.h"

namespace reports {

// The storehouse grid by kind, as the layer curves and the trend analysis
// read it too.
using ReportGrid = core::LayerGrid;

ReportGrid gridOf(const core::SharedState& s, int kind);

// Empty when the storehouse's grid may be printed; else the keeper's
// message: the value of its layout row outside the layout editor's rules
// (GridProblem, left by LoadHouseGeometry), naming the storehouse, the column
// and the value, or a grid larger than the reading arrays.
QString gridRefusal(const core::SharedState& s, const QString& houseName, const ReportGrid& grid);

using core::layerFiguresOf;

// Layer `layer`'s figures, or an empty layer when the grid has no such layer.
const core::LayerFigures& figuresOfLayer(const std::vector<core::LayerFigures>& figures, int layer);

// Copies the figures of the first `count` layers into LayerStats (at most its 9).
void storeLayerStats(core::SharedState& s, const std::vector<core::LayerFigures>& figures,
                     int count);

// Columns 7–10 (layer averages), 38–45 (highest and lowest of layers 1 to 4)
// and 46–47 (the storehouse's highest and lowest over every layer) of a
// LiangQTable row; "无效" where a layer has no valid reading, "无四层" in
// columns 10, 44 and 45 of a three-layer storehouse, and nothing for the
// layers a storehouse does not have.
void writeLayerColumns(QVariantList& row, const std::vector<core::LayerFigures>& figures);

}  // namespace reports
