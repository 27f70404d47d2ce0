/*
 * Computes the figures of one horizontal layer of a point grid: the sum, count, highest and lowest
 * valid reading, the index of the highest, and the average rounded half to even. LayerGrid holds
 * the grid's sizes and kind and turns a silo into one row of cables; layerFiguresAt and
 * layerFiguresOf pass its sizes on to computeLayerFigures. Every index is checked against
 * kPointSlots before a reading is taken.
 */
#include "core/stats/layer_figures.h"

#include <algorithm>

#include "common/common.h"

namespace core {

// Rounds sum ÷ count in tenths with an exact half going to the even neighbour: sum 5 and count 2
// give 2.5, rounded to 2. With no readings it returns 0 rather than dividing by zero.
int LayerFigures::average() const {
    return count == 0 ? 0 : static_cast<int>(common::roundHalfEven(double(sum) / count));
}

LayerFigures computeLayerFigures(const Readings& readings, int rowCount, int colCount,
                                 int layerCount, int layer) {
    LayerFigures f;
    // The kept highest starts at -20.0 and the lowest at 50.0 degrees, as the
    // main window has always shown them; a layer that never passes them keeps
    // "no highest" or "no lowest".
    int highest = -200, lowest = 500;
    if (layer < 0 || layer >= layerCount) return f;
    for (int r = 0; r < rowCount; ++r) {
        for (int c = 0; c < colCount; ++c) {
            // With 2 cables per row and 3 layers, row 1, cable 0, layer 1 sits at (1 × 2 + 0) × 3
            // + 1 = 7; the long keeps the product from overflowing int.
            const long index = (long(r) * colCount + c) * layerCount + layer;
            if (index >= kPointSlots) break;  // later points of this row lie further out
            const int v = readings[static_cast<size_t>(index)];
            if (!isValidReading(v)) continue;
            f.sum += v;
            ++f.count;
            // The >= lets an equal later reading take over, so indexOfHighest names the last point
            // that holds the highest.
            if (v >= highest) {
                highest = v;
                f.indexOfHighest = static_cast<int>(index);
            }
            if (v <= lowest) lowest = v;
        }
    }
    if (highest != -200) f.highest = highest;
    if (lowest != 500) f.lowest = lowest;
    return f;
}

int LayerGrid::pointIndex(int r, int c, int p) const {
    const long index = (long(r) * cols + c) * layers + p;
    return index >= 0 && index < kPointSlots ? static_cast<int>(index) : -1;
}

bool LayerGrid::fitsReadings() const {
    if (rows < 0 || cols < 0 || layers < 0) return false;
    const std::int64_t cables = std::int64_t(cableRows()) * cols;
    // The cable count is also checked on its own, so a grid of 0 layers still has its cables held
    // to the arrays; the 64-bit products cannot overflow.
    return cables <= kPointSlots && cables * std::max(layers, 1) <= kPointSlots;
}

int LayerGrid::points() const {
    if (rows < 0 || cols < 0 || layers < 0) return 0;
    // The 1LL makes the whole product 64-bit before it is clamped to kPointSlots.
    const long long n = 1LL * cableRows() * cols * layers;
    return static_cast<int>(std::min<long long>(n, kPointSlots));
}

LayerGrid currentLayerGrid(const SharedState& s) {
    return {s.RowCount, s.ColCount, s.LayerCount, s.CurHouseKind};
}

LayerFigures layerFiguresAt(const Readings& readings, const LayerGrid& grid, int layer) {
    return computeLayerFigures(readings, grid.cableRows(), grid.cols, grid.layers, layer);
}

std::vector<LayerFigures> layerFiguresOf(const Readings& readings, const LayerGrid& grid) {
    std::vector<LayerFigures> out;
    for (int p = 0; p < grid.layers; ++p) out.push_back(layerFiguresAt(readings, grid, p));
    return out;
}

}  // namespace core
