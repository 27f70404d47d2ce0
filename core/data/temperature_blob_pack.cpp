// Packing stays apart from reading: the simulators link the control's copy of
// the shared module, and a reader of blobs must not pull in the program's.
#include <stdexcept>

#include "common/common.h"
#include "core/data/temperature_blob.h"

namespace core {

QByteArray makeTemperatureBlob(const std::vector<float>& readings) {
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

}  // namespace core
