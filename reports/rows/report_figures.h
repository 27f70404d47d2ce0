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

struct ReportGrid {
    int rows = 0, cols = 0, layers = 0;
    int kind = 0;  // 0 flat, 1 silo, 2 other
    // A silo's cables stand in one row; its RowCount is a drawing size class.
    int cableRows() const { return kind == 1 ? 1 : rows; }
    // The point of cable row r, cable c and layer p (all from 0); -1 past the arrays.
    int pointIndex(int r, int c, int p) const;
    // No size below 0, and no more cables or points than the reading arrays
    // hold. Only a damaged layout row is larger, and its tables would run to
    // rows by the billion.
    bool fitsReadings() const;
};

ReportGrid gridOf(const core::SharedState& s, int kind);

// Empty when `grid` fits the reading arrays; else the keeper's message,
// naming the storehouse.
QString gridRefusal(const QString& houseName, const ReportGrid& grid);

// Figures of layers 0 to layers − 1.
std::vector<core::LayerFigures> layerFiguresOf(const core::Readings& readings,
                                               const ReportGrid& grid);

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
