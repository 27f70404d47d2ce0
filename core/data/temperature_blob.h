// The point blob TemperatureSet of a TestData row: 512 little-endian 16-bit
// slots in tenths of a degree, every slot preset to 0x7FFF (invalid), filled
// with the storehouse's points in splitter order.
#pragma once

#include <QByteArray>
#include <cstdint>
#include <vector>

#include "core/state/readings_state.h"

namespace core {

inline constexpr int kBlobSlots = 512;
inline constexpr int kBlobBytes = 2 * kBlobSlots;

// Packs the readings (°C, single precision; kInvalid for invalid) into slots
// 0, 1, ...; the rest stay 0x7FFF. More than 512 readings throw
// std::length_error: the record has no room for them.
QByteArray makeTemperatureBlob(const std::vector<float>& readings);

// The readers' rule: the first 2 × unitPoints bytes, slot s little-endian and
// signed; 5000 and above (and slots the blob does not reach) read as 32767.
std::vector<std::int16_t> readTemperatureBlob(const QByteArray& blob, int unitPoints);

}  // namespace core
