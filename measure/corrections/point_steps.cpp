/*
 * Runs one cable point through correction, neighbour smoothing and compression, in that order, in
 * place. The caller walks h upward, so each point sees a predecessor that has already been
 * processed and a successor that is still as decoded.
 */
#include "measure/corrections/point_steps.h"

#include "core/values/storehouse_values.h"
#include "measure/decode/word_converters.h"

namespace measure {

float applyCorrection(float v, int correction) {
    constexpr int split = int(core::values::kCorrectionSplit);
    // Corrections up to the split add themselves and larger ones subtract their excess over it.
    // With a split of 10, a correction of 13 turns 20.0 into 17.0.
    if (correction <= split) return v + static_cast<float>(correction);
    return v - static_cast<float>(correction - split);
}

float compress(float v, int alarmTemperature) {
    // The distance below 10 shrinks tenfold, so 5 becomes 9.5. The distance above alarm − 5
    // shrinks the same way, so with alarm 30 a reading of 35 becomes 25 + 10/10 = 26.
    if (v < 10.0f) v = 10.0f + (v - 10.0f) / 10.0f;
    const float b = static_cast<float>(alarmTemperature - 5);
    if (v > b) v = b + (v - b) / 10.0f;
    return v;
}

void applyPointSteps(std::vector<float>& values, std::size_t h, bool firstOfSplitter,
                     bool lastOfSplitter, const PointStepSwitches& s) {
    float& v = values[h];
    if (s.tempCorrect && !isInvalid(v)) v = applyCorrection(v, s.correction);
    if (s.smoothing && v > 1000.0f && !firstOfSplitter && !lastOfSplitter && h > 0 &&
        h + 1 < values.size()) {
        const float before = values[h - 1], after = values[h + 1];
        if (!isInvalid(before) && !isInvalid(after)) v = (before + after) / 2.0f;
    }
    if (s.compression && !isInvalid(v)) v = compress(v, s.alarmTemperature);
}

}  // namespace measure
