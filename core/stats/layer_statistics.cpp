/*
 * Computes one layer's statistics for the station. The layer code becomes a layer index by the
 * same choice the layer views make, the figures come from computeLayerFigures over PointTemps or
 * OldPointTemps, and the layer's row of LayerStats is filled. The main window's three value labels
 * are written only for the shown readings while it is in view state 3.
 */
#include "core/stats/layer_statistics.h"

#include <cstdlib>

#include "common/common.h"
#include "core/state/main_window_view.h"
#include "core/stats/layer_figures.h"
#include "core/stats/section_choice.h"

namespace core {

namespace {

// The layer the views show for that code: one rule for both.
int layerIndexOf(std::int16_t code, const SharedState& s) {
    // Steps from CurLayer without storing the moved cursor: code 16 with CurLayer 2 of 3 layers
    // gives layer 2, and code 15 with CurLayer 0 gives layer 2, the last.
    if (code == kLayerCodePrevious || code == kLayerCodeNext)
        return chooseSection(code, s.CurLayer, s.LayerCount).section;
    return code - 3;
}

}  // namespace

QString formatTenths(int tenths) {
    // The sign is written apart because a / 10 loses it for -9 to -1: -5 gives "-0.5", and 123
    // gives "12.3".
    const int a = std::abs(tenths);
    return QStringLiteral("%1%2.%3")
        .arg(tenths < 0 ? QStringLiteral("-") : QString())
        .arg(a / 10)
        .arg(a % 10);
}

std::int16_t LayerStatistics(std::int16_t layerCode, std::int16_t source, SharedState& s) {
    if (s.LayerCount > 5 || s.ColCount > 10) return 0;
    const int layer = layerIndexOf(layerCode, s);
    // A layer left over from a storehouse with more layers, or a code below 3,
    // names no layer of this grid: nothing outside the grid is read.
    if (layer < 0 || layer >= s.LayerCount) return 0;

    // Any other source reads nothing, so its figures stay empty and the result falls back to
    // CurveInvalid.
    const Readings* readings = source == kSourceShown ? &s.PointTemps
                               : source == kSourceOld ? &s.OldPointTemps
                                                      : nullptr;
    const LayerFigures f =
        readings ? computeLayerFigures(*readings, s.RowCount, s.ColCount, s.LayerCount, layer)
                 : LayerFigures{};
    const std::int32_t sum = f.sum;
    // With no valid reading the result is CurveInvalid in tenths, so a CurveInvalid of 5.5 gives
    // 55.
    const std::int16_t result =
        f.hasValid() ? static_cast<std::int16_t>(f.average())
                     : static_cast<std::int16_t>(common::roundHalfEven(s.CurveInvalid * 10.0f));

    // The values -2000 and 5000 that mark no highest and no lowest fit int16, so the tests below
    // still find them after the cast.
    const auto storedLowest = static_cast<std::int16_t>(f.lowest);
    const auto storedHighest = static_cast<std::int16_t>(f.highest);
    s.LayerStats.lowest(layer) = storedLowest;
    s.LayerStats.indexOfHighest(layer) = static_cast<std::int16_t>(f.indexOfHighest);
    s.LayerStats.highest(layer) = storedHighest;

    if (source == kSourceShown && s.MainViewState == 3 && s.mainWindow) {
        MainWindowView& w = *s.mainWindow;
        // Label 2 takes the average, label 0 the highest and label 1 the lowest; 无效 marks a value
        // not found, and label 2 decides by the sum rather than the count.
        w.setValueLabel(2, sum != 0 ? formatTenths(result) : QStringLiteral("无效"));
        if (storedHighest == kNoHighest) {
            w.setValueLabel(0, QStringLiteral("无效"));
        } else {
            w.setValueLabel(0, formatTenths(storedHighest));
            if (!w.timer1On()) w.setTimer1On(true);
        }
        w.setValueLabel(
            1, storedLowest == kNoLowest ? QStringLiteral("无效") : formatTenths(storedLowest));
    }
    return result;
}

}  // namespace core
