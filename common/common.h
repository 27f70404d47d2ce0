// Helper module shared by the station program and the serial-protocol control.
// Small stateless conversions between byte arrays, hexadecimal text, bit flags
// and 16-bit readings, plus the one wait that keeps the user interface alive.
//
// Byte arrays carry their own first index (`lower`), as the station's arrays
// do; arrays made here always start at 0. Members that would overflow a 16-bit
// count or index throw std::overflow_error; an index outside an array throws
// std::out_of_range. Callers handle these like any other error.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace common {

// A byte array with explicit bounds: elements bytes[0..] stand at indexes
// lower, lower + 1, ...
struct ByteArray {
    std::vector<std::uint8_t> bytes;
    int lower = 0;

    ByteArray() = default;
    ByteArray(std::vector<std::uint8_t> b, int first = 0) : bytes(std::move(b)), lower(first) {}
    int upper() const { return lower + static_cast<int>(bytes.size()) - 1; }
    bool dimensioned() const { return !bytes.empty(); }
    std::uint8_t at(int index) const;
    std::uint8_t& at(int index);
    bool operator==(const ByteArray&) const = default;
};

// Pumps the event loop for `seconds` on the station clock (scaled by its time
// scale); always at least one step, also for 0 or less. Once the station's
// stop has begun it returns at once.
void WaitSeconds(std::int16_t seconds);
// How long WaitSeconds(seconds) waits, in milliseconds of the monotonic clock.
// A wait that must leave nothing on the stack (a pause of a running round) is
// a timer of this length instead.
std::int64_t waitMs(std::int16_t seconds);

std::int16_t ElementCount(const ByteArray& a);
ByteArray SubArray(const ByteArray& source, std::int16_t start, std::int16_t count);
std::string ByteToHex(std::uint8_t b);
std::string BytesToHexText(const ByteArray& a);
std::array<bool, 8> ByteToBits(std::uint8_t b);

#ifndef COMMON_FOR_CONTROL
std::uint8_t HexDigitValue(const std::string& text);
ByteArray HexTextToBytes(const std::string& text);
std::array<std::uint8_t, 2> TenthsToBytes(float value);
#endif

#ifdef COMMON_FOR_CONTROL
ByteArray CopyBytes(const ByteArray& source, ByteArray& target, std::int16_t& position);
#endif

// Rounds to the nearest whole number, an exact half to the even neighbour.
double roundHalfEven(double v);

}  // namespace common
