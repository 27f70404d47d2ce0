// The steps each cable point passes before it goes into the record: the
// storehouse's fixed correction, the replacement of a faulty point by the mean
// of its neighbours on the same splitter, and the "intelligent" compression
// that pulls low readings towards 10 °C and high ones towards five degrees
// below the storehouse's alarm temperature. Air values pass none of them.
#pragma once

#include <cstddef>
#include <vector>

namespace measure {

struct PointStepSwitches {
    bool tempCorrect = false;  // BuildInfor column 18 > 0
    int correction = 0;        // column 19: ≤ 10 adds, > 10 subtracts (c − 10)
    bool smoothing = false;    // smart.ini present, or "智能检测" checked
    bool compression = false;  // "智能检测" checked
    int alarmTemperature = 0;  // the storehouse's alarm temperature of the quarter, °C
};

float applyCorrection(float v, int correction);
float compress(float v, int alarmTemperature);

// Runs the steps on values[h] in place. The point before has already passed
// them, the point after is still as decoded. A faulty first or last point of a
// splitter has only one neighbour on its splitter and stays invalid.
void applyPointSteps(std::vector<float>& values, std::size_t h, bool firstOfSplitter,
                     bool lastOfSplitter, const PointStepSwitches& s);

}  // namespace measure
