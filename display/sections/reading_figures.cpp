/*
 * Sums up a measurement's first unitPoints readings as a valid count, extremes and a rounded
 * average, and turns those into the silo display's three captions.
 */
#include "display/sections/reading_figures.h"

#include <algorithm>

#include "common/common.h"
#include "core/stats/layer_statistics.h"

namespace display {

ReadingFigures readingFigures(const core::Readings& temps, int unitPoints) {
    // Clamping keeps a negative or oversized point count within the reading slots.
    const int n = std::clamp(unitPoints, 0, core::kPointSlots);
    ReadingFigures f;
    std::int64_t sum = 0;
    for (int i = 0; i < n; ++i) {
        const std::int16_t v = temps[static_cast<size_t>(i)];
        if (v == core::kInvalidReading) continue;
        // The first valid slot seeds both extremes, so they never start from a sentinel value.
        if (f.valid == 0 || v > f.highest) f.highest = v;
        if (f.valid == 0 || v < f.lowest) f.lowest = v;
        sum += v;
        ++f.valid;
    }
    // The average of tenths is rounded half to even, e.g. 251 and 252 average 251.5, which becomes
    // 252.
    if (f.valid > 0)
        f.average = static_cast<std::int32_t>(common::roundHalfEven(double(sum) / f.valid));
    return f;
}

GrainTemperatureCaptions grainTemperatureCaptions(const ReadingFigures& f) {
    if (f.valid == 0) {
        const QString invalid = QStringLiteral("无效");
        return {invalid, invalid, invalid};
    }
    return {core::formatTenths(f.highest), core::formatTenths(f.average),
            core::formatTenths(f.lowest)};
}

}  // namespace display
