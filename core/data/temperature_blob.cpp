/*
 * Decodes a TestData point blob into one signed value in tenths of a degree per unit point, with
 * slots it cannot read set to invalid.
 */
#include "core/data/temperature_blob.h"

namespace core {

std::vector<std::int16_t> readTemperatureBlob(const QByteArray& blob, int unitPoints) {
    std::vector<std::int16_t> out(static_cast<std::size_t>(unitPoints), kInvalidReading);
    for (int s = 0; s < unitPoints && 2 * s + 1 < blob.size(); ++s) {
        const int low = static_cast<std::uint8_t>(blob[2 * s]);
        const int high = static_cast<std::uint8_t>(blob[2 * s + 1]);
        int v = high * 256 + low;
        // Example: bytes 0x38 0xFF give 65336 − 65536 = −200, that is −20.0 °C; bytes 0x88 0x13
        // give 5000, which reads as invalid.
        if (high >= 128) v -= 65536;
        out[static_cast<std::size_t>(s)] =
            v >= 5000 ? kInvalidReading : static_cast<std::int16_t>(v);
    }
    return out;
}

}  // namespace core
