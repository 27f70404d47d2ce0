// Small depot layouts for the decoding and record tests, built in code.
#pragma once

#include <cstdint>
#include <vector>

#include "measure/decode/unit_wiring.h"

namespace measure::testing {

inline HouseWiring house(QString name, int no, int unit, int splitters, int out, int in) {
    HouseWiring h;
    h.name = std::move(name);
    h.houseNo = no;
    h.unit = unit;
    h.splitterCount = splitters;
    h.outsideChannel = out;
    h.insideChannel = in;
    return h;
}

// Splitters numbered 1..n with the given point counts.
inline void addSplitters(DepotWiring& w, int houseNo, std::vector<int> counts) {
    for (std::size_t i = 0; i < counts.size(); ++i)
        w.splitters.push_back({houseNo, static_cast<int>(i) + 1, counts[i]});
}

// Big-endian words of a payload.
inline void pushWord(std::vector<std::uint8_t>& b, int word) {
    b.push_back(static_cast<std::uint8_t>((word >> 8) & 0xFF));
    b.push_back(static_cast<std::uint8_t>(word & 0xFF));
}

// Point word of a reading in tenths (the unit's sixteenths, exact for .0 and .5).
inline int pointWord(double celsius) {
    return static_cast<int>(static_cast<std::int16_t>(celsius * 16));
}

}  // namespace measure::testing
