/*
 * Builds the words a unit would send, mirroring the decoder's layout. Each environment channel
 * position gives a temperature word and a humidity word. Each splitter-table entry then takes its
 * storehouse's next points, and wordsToBytes emits the high byte first so DecodeUnitData reads the
 * same values back.
 */
#include "measure/decode/unit_payload.h"

#include <cmath>

#include "measure/decode/word_converters.h"

namespace measure {

std::uint16_t encodePointWord(float celsius) {
    if (isInvalid(celsius)) return 0x07D0;
    // Points are signed sixteenths: 21.5 becomes 344, and −1.5 becomes −24, stored as its 16-bit
    // two's complement.
    const long sixteenths = std::lround(static_cast<double>(celsius) * 16.0);
    return static_cast<std::uint16_t>(static_cast<std::int16_t>(sixteenths));
}

std::uint16_t encodeAirTempWord(float celsius) {
    if (isInvalid(celsius)) return 0x0000;
    // Inverts word × 0.01 − 41.5, so 20.0 gives 6150.
    return static_cast<std::uint16_t>(std::lround((static_cast<double>(celsius) + 41.5) * 100.0));
}

std::uint16_t encodeHumidityWord(float percent) {
    if (isInvalid(percent)) return 0x0000;
    // Solve the sensor's parabola for the raw reading, then look around it for
    // the word that decodes to exactly the value.
    const double a = 1.5955e-6, b = -0.0367, c = percent / 1.1 + 2.0468;
    const double disc = std::max(0.0, b * b - 4 * a * c);
    const long guess = std::lround((-b - std::sqrt(disc)) / (2 * a));
    long best = std::max(1L, guess);
    float bestError = 1e9f;
    // Up to 40 words either side of the root are tried, and the one decoding nearest the value
    // wins. Invalid decodes count as far off. The range stays within 1 to 65534, so the no-reading
    // words 0x0000 and 0xFFFF are never produced.
    for (long x = std::max(1L, guess - 40); x <= std::min(65534L, guess + 40); ++x) {
        const float v = DecodeHumidityWord(static_cast<std::uint8_t>(x >> 8),
                                           static_cast<std::uint8_t>(x & 0xFF));
        const float e = isInvalid(v) ? 1e8f : std::fabs(v - percent);
        if (e < bestError) bestError = e, best = x;
        if (e == 0.0f) break;
    }
    return static_cast<std::uint16_t>(best);
}

std::vector<std::uint16_t> unitPayloadWords(const DepotWiring& w, int unit, const UnitReadings& r) {
    std::vector<std::uint16_t> words;
    const int a = CountEnvChannels(w, unit);
    for (int q = 0; q < a; ++q) {
        const AirPair p =
            q < static_cast<int>(r.env.size()) ? r.env[q] : AirPair{kInvalid, kInvalid};
        words.push_back(encodeAirTempWord(p.temp));
        words.push_back(encodeHumidityWord(p.hum));
    }
    QMap<int, std::size_t> next;
    for (const SplitterEntry& e : BuildSplitterTable(w, unit)) {
        const auto it = r.points.constFind(e.houseNo);
        const std::vector<float>* pts = it == r.points.constEnd() ? nullptr : &*it;
        // k is a running cursor per storehouse, so a storehouse's splitters take consecutive
        // slices of its point list. A list shorter than the wiring leaves the remaining points
        // sent as no reading.
        std::size_t& k = next[e.houseNo];
        for (int i = 0; i < e.fxqDs; ++i, ++k)
            words.push_back(encodePointWord(pts && k < pts->size() ? (*pts)[k] : kInvalid));
    }
    return words;
}

std::vector<std::uint8_t> wordsToBytes(const std::vector<std::uint16_t>& words) {
    std::vector<std::uint8_t> b;
    b.reserve(words.size() * 2);
    for (std::uint16_t x : words) {
        b.push_back(static_cast<std::uint8_t>(x >> 8));
        b.push_back(static_cast<std::uint8_t>(x & 0xFF));
    }
    return b;
}

}  // namespace measure
