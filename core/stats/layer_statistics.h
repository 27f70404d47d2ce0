// Statistics of one horizontal layer of the storehouse grid.
#pragma once

#include <QString>
#include <cstdint>

#include "core/state/shared_state.h"

namespace core {

// Layer codes: 3 + layer index for a layer chosen directly; 15 the layer
// before CurLayer (the last one when CurLayer is 0); 16 the layer at CurLayer
// (layer 0 once CurLayer has reached LayerCount). The same choice as the
// layer views make (chooseSection), so the figures describe the shown layer.
constexpr std::int16_t kLayerCodePrevious = 15;
constexpr std::int16_t kLayerCodeNext = 16;

// Sources: PointTemps (the shown measurement) or OldPointTemps.
constexpr std::int16_t kSourceShown = 0;
constexpr std::int16_t kSourceOld = 1;

// Returns the layer's average of its valid readings (neither 0 nor 32767) in
// tenths, halves to even, or CurveInvalid × 10 when it has none; fills the
// layer's row of LayerStats (highest or -2000, lowest or 5000, index of the
// highest). With source 0 while MainViewState is 3 it also writes the main
// window's cws(0) to cws(2) and switches Timer1 on when a highest was found.
// Refused (0, nothing written) when LayerCount > 5, ColCount > 10 or the
// layer lies outside the grid; points beyond index 600 are never read.
std::int16_t LayerStatistics(std::int16_t layerCode, std::int16_t source, SharedState& s);

// Tenths as the station shows them: one decimal ("0.0" form).
QString formatTenths(int tenths);

}  // namespace core
