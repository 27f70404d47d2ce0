// The figures of a measurement's readings as the station shows them beside
// the readings: the highest, lowest and average of the valid ones. The
// chooser captions them when it opens a measurement, and the silo display
// keeps its 粮高温, 粮均温 and 粮低温 by the same rule after a reading edit, so
// a printed highest is always the highest stored.
#pragma once

#include <QString>
#include <cstdint>

#include "core/state/shared_state.h"

namespace display {

// What slots 0..unitPoints-1 hold; a slot counts unless it reads 32767.
struct ReadingFigures {
    int valid = 0;                // slots other than 32767
    int highest = 0, lowest = 0;  // valid only when valid > 0
    std::int32_t average = 0;     // tenths, halves to even; 0 when none valid
};

ReadingFigures readingFigures(const core::Readings& temps, int unitPoints);

// The silo display's captions of the figures ("##0.0"); "无效" each when no
// slot is valid.
struct GrainTemperatureCaptions {
    QString highest, average, lowest;  // Label8, Label9, Label10
};

GrainTemperatureCaptions grainTemperatureCaptions(const ReadingFigures& f);

}  // namespace display
