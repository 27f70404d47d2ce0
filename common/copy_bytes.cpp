// The serial-protocol control's own member: copying bytes into a frame.
#include "common/common.h"

#include <stdexcept>

#include "common/bounds.h"

namespace common {

using bounds::kMax16;
using bounds::requireDimensioned;

// Writes source bytes into target from `position`, advancing it past each byte written. Once
// target is full the rest of source is dropped without error. Writing at index 32767 throws after
// that byte is stored.
ByteArray CopyBytes(const ByteArray& source, ByteArray& target, std::int16_t& position) {
    requireDimensioned(source);
    requireDimensioned(target);
    if (position < target.lower) throw std::out_of_range("subscript out of range");
    for (std::uint8_t b : source.bytes) {
        if (position > target.upper()) break;
        target.at(position) = b;
        if (position == kMax16) throw std::overflow_error("overflow");
        ++position;
    }
    return target;
}

}  // namespace common
