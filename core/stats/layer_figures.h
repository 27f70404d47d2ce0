// The figures of one horizontal layer of a storehouse grid: the one rule the
// main window's layer statistics and the reports share. A reading counts when
// it is neither 0 nor 32767; no point beyond the reading arrays is read, and a
// layer outside the grid has no readings at all.
#pragma once

#include <cstdint>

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

}  // namespace core
