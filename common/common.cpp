#include "common/common.h"

#include <cmath>
#include <stdexcept>

namespace common {

namespace {
constexpr int kMax16 = 32767;

void requireDimensioned(const ByteArray& a) {
    if (!a.dimensioned()) throw std::out_of_range("subscript out of range");
}
}  // namespace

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
    long n = static_cast<long>(a.upper()) - a.lower + 1;
    if (n > kMax16) throw std::overflow_error("overflow");
    return static_cast<std::int16_t>(n);
}

ByteArray SubArray(const ByteArray& source, std::int16_t start, std::int16_t count) {
    requireDimensioned(source);
    if (count <= 0) return source;
    if (start < source.lower) throw std::out_of_range("subscript out of range");
    ByteArray out(std::vector<std::uint8_t>(static_cast<size_t>(count), 0));
    for (int i = 0; i < count; ++i) {
        if (start + i > kMax16) throw std::overflow_error("overflow");
        if (start + i > source.upper()) break;
        out.bytes[static_cast<size_t>(i)] = source.at(start + i);
    }
    return out;
}

std::string ByteToHex(std::uint8_t b) {
    static const char* digits = "0123456789ABCDEF";
    return std::string{digits[b >> 4], digits[b & 0x0F]};
}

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
    for (int k = 0; k < 8; ++k) bits[static_cast<size_t>(k)] = (b >> k) & 1;
    return bits;
}

#ifndef COMMON_FOR_CONTROL
std::uint8_t HexDigitValue(const std::string& text) {
    if (text.size() != 1) return 255;
    char c = text[0];
    if (c >= '0' && c <= '9') return static_cast<std::uint8_t>(c - '0');
    if (c >= 'a' && c <= 'f') return static_cast<std::uint8_t>(c - 'a' + 10);
    if (c >= 'A' && c <= 'F') return static_cast<std::uint8_t>(c - 'A' + 10);
    return 255;
}

ByteArray HexTextToBytes(const std::string& text) {
    if (text.size() > static_cast<size_t>(kMax16)) throw std::overflow_error("overflow");
    const double half = static_cast<double>(text.size()) / 2.0 - 1.0;
    const long k = static_cast<long>(roundHalfEven(half));
    if (k < 0) throw std::out_of_range("subscript out of range");
    ByteArray out(std::vector<std::uint8_t>(static_cast<size_t>(k + 1), 0));
    auto charAt = [&](size_t pos) {  // pos counted from 1; past the end gives ""
        return pos <= text.size() ? std::string(1, text[pos - 1]) : std::string();
    };
    for (long i = 0; i <= k; ++i) {
        std::uint8_t h = HexDigitValue(charAt(static_cast<size_t>(2 * i + 1)));
        std::uint8_t l = HexDigitValue(charAt(static_cast<size_t>(2 * i + 2)));
        if (h != 255 && l != 255)
            out.bytes[static_cast<size_t>(i)] = static_cast<std::uint8_t>(h * 16 + l);
    }
    return out;
}

std::array<std::uint8_t, 2> TenthsToBytes(float value) {
    const double product = static_cast<double>(value) * 10.0;  // exact for a single
    const double r = roundHalfEven(product);
    if (r > 2147483647.0 || r < -2147483648.0) throw std::overflow_error("overflow");
    long long t = static_cast<long long>(r);
    if (t < 0) t += 65536;
    // Below -6553.6 t stays negative and the remainders keep its sign (as
    // C++'s do); only a negative byte is an error, so a multiple of 65536
    // still gives 0x00 0x00.
    const long long hi = (t / 256) % 256, lo = t % 256;
    if (hi < 0 || lo < 0) throw std::overflow_error("overflow");
    return {static_cast<std::uint8_t>(hi), static_cast<std::uint8_t>(lo)};
}
#endif

#ifdef COMMON_FOR_CONTROL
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
#endif

}  // namespace common
