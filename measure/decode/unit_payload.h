// The inverse of the unit decoder: the words an extension unit sends for given
// readings, laid out as the depot's wiring asks (environment words by channel
// position, then every splitter's points in splitter-table order). The
// host-unit simulator and the benchmarks send these, so a test can check that
// the stored rows decode to exactly what the unit said.
#pragma once

#include <QMap>
#include <cstdint>
#include <vector>

#include "measure/decode/unit_wiring.h"

namespace measure {

// Words that decode to the given value (one decimal); kInvalid gives the
// converter's "no reading" word.
std::uint16_t encodePointWord(float celsius);
std::uint16_t encodeAirTempWord(float celsius);
std::uint16_t encodeHumidityWord(float percent);

struct AirPair {
    float temp = 0, hum = 0;
};

struct UnitReadings {
    std::vector<AirPair> env;              // by channel position 1..a (index 0 = position 1)
    QMap<int, std::vector<float>> points;  // per storehouse, in splitter order
};

// The payload words of `unit`; points missing from `r` are sent as "no reading".
std::vector<std::uint16_t> unitPayloadWords(const DepotWiring& w, int unit, const UnitReadings& r);
// The same words as bytes, high byte first.
std::vector<std::uint8_t> wordsToBytes(const std::vector<std::uint16_t>& words);

}  // namespace measure
