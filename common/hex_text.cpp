// The station program's own members: hexadecimal text and readings to bytes.
#include "common/common.h"

#include <stdexcept>

#include "common/bounds.h"

namespace common {

using bounds::kMax16;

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

}  // namespace common
