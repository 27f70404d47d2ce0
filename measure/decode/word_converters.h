// The three converters of an extension unit's 16-bit words (high byte first)
// into single-precision values. Each returns kInvalid for a word that cannot
// be a reading; the decoder's range check folds everything else implausible.
#pragma once

#include <cstdint>

#include "core/values/testdata_values.h"

namespace measure {

// The one marker for a value that could not be read (air values and points).
inline constexpr float kInvalid = core::values::testdata::kAirInvalid;
// Air value that was not measured at all (readers show it blank).
inline constexpr float kNotMeasured = core::values::testdata::kAirNotMeasured;

// Rounds to one decimal, an exact half to the even neighbour, held as single.
float roundTenth(double v);

// Air temperature, °C: word × 0.01 − 41.5; valid −40 to 50.
float DecodeAirTempWord(std::uint8_t high, std::uint8_t low);
// Relative humidity, %: the linear conversion of a 12-bit humidity reading,
// times 1.1; 99 to 200 is capped to 99, below 0 or above 200 invalid.
float DecodeHumidityWord(std::uint8_t high, std::uint8_t low);
// Cable point, °C: the sensor's two's-complement reading in sixteenths;
// 0x07D0 is the unit's mark for a sensor without a reading.
float DecodePointWord(std::uint8_t high, std::uint8_t low);

// Every decoded value outside the decoder's range (−50 to 100, the range a
// month restore holds the stored readings to) becomes kInvalid.
inline float clampToPlausible(float v) {
    constexpr auto& range = core::values::testdata::kDecoded;
    return (v < range.low || v > range.high) ? kInvalid : v;
}

inline bool isInvalid(float v) {
    return v == kInvalid;
}

}  // namespace measure
