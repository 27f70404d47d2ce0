// One storehouse's share of a decoded unit: its point readings after the
// per-point steps, in splitter order, and its air values with their markers.
// Widget- and database-free; the record writer stores what this composes.
#pragma once

#include <stdexcept>
#include <vector>

#include "measure/corrections/point_steps.h"
#include "measure/decode/unit_decoder.h"

namespace measure {

// The outside pair is read from extension unit 1 only, from a storehouse with
// an outside channel, and kept for the rows of every later storehouse and
// unit, across runs, for the life of the program.
struct OutsideCache {
    float temp = 0.0f;
    float hum = 0.0f;
    bool measured = false;  // an outside pair was measured since the program started
};

// A storehouse whose row cannot be composed (no in-store channel, a channel
// position beyond the decoded values, too many points).
class RecordError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct HouseReadings {
    std::vector<float> points;  // slot order
    float inTemp = 0, inHum = 0, outTemp = 0, outHum = 0;
};

// Runs the per-point steps on the storehouse's points of `d` (in place, as the
// neighbour smoothing needs) and takes its air values. `cache` is refreshed
// when the data came from unit 1, before the in-store values are checked, so a
// failing row of unit 1 still refreshes it. Throws RecordError.
HouseReadings composeHouseReadings(UnitData& d, int houseNo, const DepotWiring& w,
                                   const PointStepSwitches& s, OutsideCache& cache);

}  // namespace measure
