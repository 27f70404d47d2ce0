/*
 * Decodes the unit's high-byte-first words into readings rounded to one decimal. Each converter
 * returns kInvalid for its no-reading words and for results outside its range.
 */
#include "measure/decode/word_converters.h"

#include "common/common.h"

namespace measure {

float roundTenth(double v) {
    return static_cast<float>(common::roundHalfEven(v * 10.0) / 10.0);
}

float DecodeAirTempWord(std::uint8_t high, std::uint8_t low) {
    const int x = high * 256 + low;
    if (x == 0x0000 || x == 0xFFFF) return kInvalid;  // no answer from the sensor
    const float raw = static_cast<float>(x * 0.01 - 41.5);
    // Word 6150 gives 61.5 − 41.5 = 20.0.
    const float t = roundTenth(raw);
    if (t > 50.0f || t < -40.0f) return kInvalid;
    return t;
}

float DecodeHumidityWord(std::uint8_t high, std::uint8_t low) {
    const int x = high * 256 + low;
    if (x == 0x0000 || x == 0xFFFF) return kInvalid;
    const double xd = x;
    const float r = static_cast<float>(0.0367 * xd - (xd * xd / 1000.0 * 1.5955) / 1000.0 - 2.0468);
    float u = roundTenth(static_cast<double>(r) * 1.1);
    if (u > 99.0f) {
        if (u >= 200.0f) return kInvalid;
        // Values above 99 but under 200 are capped at 99. Values of 200 or more, like negatives,
        // count as no reading.
        u = 99.0f;
    }
    if (u < 0.0f) return kInvalid;
    return u;
}

float DecodePointWord(std::uint8_t high, std::uint8_t low) {
    if (high == 0x07 && low == 0xD0) return kInvalid;
    if (high < 0x80) {
        const int m = (high % 8) * 256 + low;
        // Only the low three bits of the high byte are kept. For example, 0x01 0x58 is 344
        // sixteenths, which is 21.5.
        return roundTenth(m / 16.0);
    }
    // Negative: the magnitude from the complement of the two bytes.
    const int m = ((255 - high) % 8) * 256 + (256 - low);
    return -roundTenth(m / 16.0);
}

}  // namespace measure
