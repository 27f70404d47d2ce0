// The members both the station program and the serial-protocol control use.
#include "common/common.h"

#include <cmath>
#include <stdexcept>

#include "common/bounds.h"

namespace common {

using bounds::kMax16;
using bounds::requireDimensioned;

// Maps an index to bytes[index - lower]. For lower 1 with three bytes, indexes 1..3 are valid and
// at(3) gives bytes[2]. On an empty array upper() is lower - 1, so every index throws.
std::uint8_t ByteArray::at(int index) const {
    if (index < lower || index > upper()) throw std::out_of_range("subscript out of range");
    return bytes[static_cast<size_t>(index - lower)];
}

std::uint8_t& ByteArray::at(int index) {
    if (index < lower || index > upper()) throw std::out_of_range("subscript out of range");
    return bytes[static_cast<size_t>(index - lower)];
}

double roundHalfEven(double v) {
    return std::nearbyint(v);
}  // default mode: to nearest even

std::int16_t ElementCount(const ByteArray& a) {
    requireDimensioned(a);
    // Counts in long from the bounds. A size over 32767 throws rather than wrapping the 16-bit
    // result.
    long n = static_cast<long>(a.upper()) - a.lower + 1;
    if (n > kMax16) throw std::overflow_error("overflow");
    return static_cast<std::int16_t>(n);
}

// A count of 0 or less returns the whole source. Otherwise the result starts at 0 and holds
// `count` bytes, and slots past the source's end stay 0: {1,2,3} from start 1, count 4 gives
// {2,3,0,0}.
ByteArray SubArray(const ByteArray& source, std::int16_t start, std::int16_t count) {
    requireDimensioned(source);
    if (count <= 0) return source;
    if (start < source.lower) throw std::out_of_range("subscript out of range");
    ByteArray out(std::vector<std::uint8_t>(static_cast<size_t>(count), 0));
    for (int i = 0; i < count; ++i) {
        // This check runs before the end check, so a source reaching 32767 throws on the next step
        // instead of padding.
        if (start + i > kMax16) throw std::overflow_error("overflow");
        if (start + i > source.upper()) break;
        out.bytes[static_cast<size_t>(i)] = source.at(start + i);
    }
    return out;
}

std::string ByteToHex(std::uint8_t b) {
    static const char* digits = "0123456789ABCDEF";
    // High nibble first, in upper case: 0x3A gives "3A".
    return std::string{digits[b >> 4], digits[b & 0x0F]};
}

// Each byte is written as two digits and a space, the last included: {0x01,0xFF} gives "01 FF ".
// The limit applies to upper(), so it depends on lower as well as on size.
std::string BytesToHexText(const ByteArray& a) {
    requireDimensioned(a);
    if (a.upper() >= kMax16) throw std::overflow_error("overflow");
    std::string out;
    out.reserve(a.bytes.size() * 3);
    for (std::uint8_t b : a.bytes) {
        out += ByteToHex(b);
        out += ' ';
    }
    return out;
}

std::array<bool, 8> ByteToBits(std::uint8_t b) {
    std::array<bool, 8> bits{};
    // Bit k goes to bits[k], least significant first: 0x05 sets bits[0] and bits[2].
    for (int k = 0; k < 8; ++k) bits[static_cast<size_t>(k)] = (b >> k) & 1;
    return bits;
}

}  // namespace common
