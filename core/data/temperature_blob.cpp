#include "core/data/temperature_blob.h"

#include <stdexcept>

#include "common/common.h"

namespace core {

QByteArray MakeTemperatureBlob(const std::vector<float>& readings) {
    if (readings.size() > static_cast<std::size_t>(kBlobSlots))
        throw std::length_error("more than 512 points for one storehouse");
    QByteArray blob(kBlobBytes, '\0');
    for (int s = 0; s < kBlobSlots; ++s) {
        blob[2 * s] = static_cast<char>(0xFF);
        blob[2 * s + 1] = static_cast<char>(0x7F);
    }
    for (std::size_t s = 0; s < readings.size(); ++s) {
        const auto hl = common::TenthsToBytes(readings[s]);  // {high, low}
        blob[static_cast<int>(2 * s)] = static_cast<char>(hl[1]);
        blob[static_cast<int>(2 * s + 1)] = static_cast<char>(hl[0]);
    }
    return blob;
}

std::vector<std::int16_t> ReadTemperatureBlob(const QByteArray& blob, int unitPoints) {
    std::vector<std::int16_t> out(static_cast<std::size_t>(unitPoints), kInvalidReading);
    for (int s = 0; s < unitPoints && 2 * s + 1 < blob.size(); ++s) {
        const int low = static_cast<std::uint8_t>(blob[2 * s]);
        const int high = static_cast<std::uint8_t>(blob[2 * s + 1]);
        int v = high * 256 + low;
        if (high >= 128) v -= 65536;
        out[static_cast<std::size_t>(s)] =
            v >= 5000 ? kInvalidReading : static_cast<std::int16_t>(v);
    }
    return out;
}

}  // namespace core
