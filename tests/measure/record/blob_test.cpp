/*
 * Checks the fixed 1024-byte temperature blob, which holds 512 two-byte slots. Each reading
 * becomes a whole number of tenths, stored little-endian, and slots with no reading are 0x7FFF
 * (32767). Reading gives each slot's value back, and any slot past the blob's end reads as
 * kInvalidReading.
 */
#include "core/data/temperature_blob.h"

#include <gtest/gtest.h>

#include "measure/decode/word_converters.h"

using namespace measure;
using namespace core;

namespace {
QByteArray bytes(std::initializer_list<int> b) {
    QByteArray out;
    for (int x : b) out.append(static_cast<char>(x));
    return out;
}
}  // namespace

TEST(TemperatureBlob, SlotsLittleEndianTenthsRestInvalid) {
    std::vector<float> r(30, 20.0f);
    r[0] = 25.3f;
    r[1] = -0.5f;
    r[2] = kInvalid;
    r[3] = 22.25f;  // 222.5 tenths → 222 (half to even)
    const QByteArray blob = makeTemperatureBlob(r);
    ASSERT_EQ(blob.size(), 1024);
    // 25.3 becomes 253 tenths, which is 0x00FD with the low byte first. Likewise -0.5 becomes -5,
    // stored as 0xFFFB.
    EXPECT_EQ(blob.mid(0, 2), bytes({0xFD, 0x00}));
    EXPECT_EQ(blob.mid(2, 2), bytes({0xFB, 0xFF}));
    EXPECT_EQ(blob.mid(4, 2), bytes({0xFF, 0x7F}));
    EXPECT_EQ(blob.mid(6, 2), bytes({0xDE, 0x00}));
    EXPECT_EQ(blob.mid(58, 2), bytes({0xC8, 0x00}));  // slot 29
    for (int s = 30; s < 512; ++s) ASSERT_EQ(blob.mid(2 * s, 2), bytes({0xFF, 0x7F})) << s;
    // There are only 512 slots, so 513 readings are refused.
    EXPECT_THROW(makeTemperatureBlob(std::vector<float>(513, 1.0f)), std::length_error);
}

TEST(TemperatureBlob, ReadersRule) {
    QByteArray blob = bytes({0x88, 0x13, 0x87, 0x13, 0x00, 0x80, 0xFD, 0x00});
    const auto r = readTemperatureBlob(blob, 256);
    ASSERT_EQ(r.size(), 256u);
    // Slot value 0x1388 (5000) reads as kInvalidReading, while 0x1387 (4999) and 0x8000 (-32768)
    // come through as themselves.
    EXPECT_EQ(r[0], kInvalidReading);  // 5000
    EXPECT_EQ(r[1], 4999);
    EXPECT_EQ(r[2], -32768);
    EXPECT_EQ(r[3], 253);
    EXPECT_EQ(r[4], kInvalidReading);  // beyond a short blob
    // A longer blob (as the silo display rewrites it) reads the same way.
    QByteArray longer = makeTemperatureBlob({12.5f});
    // The 1024-byte blob gets 179 extra zero bytes, and slot 0 still gives 125 for 12.5.
    longer.append(179, '\0');
    EXPECT_EQ(readTemperatureBlob(longer, 512)[0], 125);
}
