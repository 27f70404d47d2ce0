// The figures of one horizontal layer of a storehouse grid: the one rule the
// main window's layer statistics and the reports share. A reading counts when
// it is neither 0 nor 32767; no point beyond the reading arrays is read, and a
// layer outside the grid has no readings at all.
#pragma once

#include <cstdint>
#include <vector>

#include "core/state/shared_state.h"

namespace core {

constexpr int kNoHighest = -2000;
constexpr int kNoLowest = 5000;

struct LayerFigures {
    int highest = kNoHighest;  // highest valid reading, kNoHighest when none
    int lowest = kNoLowest;    // lowest valid reading, kNoLowest when none
    int indexOfHighest = 0;    // point index of the (last found) highest
    int count = 0;
    std::int32_t sum = 0;

    bool hasValid() const { return count > 0; }
    // Average in tenths, an exact half to the even neighbour; only when hasValid().
    int average() const;
};

inline bool isValidReading(int v) {
    return v != 0 && v != kInvalidReading;
}

// Grid as LoadHouseGeometry leaves it: point (row r, cable c, layer p), all
// from 0, at (r × cols + c) × layers + p.
LayerFigures computeLayerFigures(const Readings& readings, int rowCount, int colCount,
                                 int layerCount, int layer);

// A storehouse's grid by its kind: the reports, the layer curves and the
// trend analysis read every storehouse, a silo included, through it.
struct LayerGrid {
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
    // Its points, at most as many as the reading arrays hold.
    int points() const;
};

// The grid LoadHouseGeometry left, of the kind CurHouseKind names.
LayerGrid currentLayerGrid(const SharedState& s);

// Figures of one layer (from 0); an empty layer outside the grid.
LayerFigures layerFiguresAt(const Readings& readings, const LayerGrid& grid, int layer);
// Figures of layers 0 to layers − 1.
std::vector<LayerFigures> layerFiguresOf(const Readings& readings, const LayerGrid& grid);

}  // namespace core
