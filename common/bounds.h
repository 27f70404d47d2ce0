// Limits the shared module's members check, for the files that define them.
#pragma once

#include <stdexcept>

#include "common/common.h"

namespace common::bounds {

// The largest count or index the station's 16-bit arrays take.
constexpr int kMax16 = 32767;

inline void requireDimensioned(const ByteArray& a) {
    if (!a.dimensioned()) throw std::out_of_range("subscript out of range");
}

}  // namespace common::bounds
