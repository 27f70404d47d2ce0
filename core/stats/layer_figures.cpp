#include "core/stats/layer_figures.h"

#include "common/common.h"

namespace core {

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
            const long index = (long(r) * colCount + c) * layerCount + layer;
            if (index >= kPointSlots) break;  // later points of this row lie further out
            const int v = readings[static_cast<size_t>(index)];
            if (!isValidReading(v)) continue;
            f.sum += v;
            ++f.count;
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

}  // namespace core
