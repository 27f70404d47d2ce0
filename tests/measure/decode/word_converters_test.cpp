/*
 * Tests the converters from a unit's two-byte words, high byte first, to readings. Point words are
 * signed sixteenths of a degree, air temperature words are hundredths less 41.5, and humidity
 * words go through a formula capped at 99. Each result is rounded to one decimal, with exact
 * halves going to the even neighbour. Words without a reading, or outside a converter's range,
 * decode to kInvalid.
 */
#include "measure/decode/word_converters.h"

#include <gtest/gtest.h>

using namespace measure;

namespace {
struct WordCase {
    std::uint8_t high, low;
    float expected;  // kInvalid for an invalid word
};
}  // namespace

// 0xFE6F is −401 as a signed word, which is −25.0625 and rounds to −25.1; 0x07D0 decodes to
// kInvalid instead of 125.
TEST(DecodePointWord, SixteenthsRoundedHalfEvenWithTheUnitsMarks) {
    const WordCase cases[] = {
        {0x01, 0x91, 25.1f},                                               // 401/16 = 25.0625
        {0xFF, 0xF8, -0.5f},  {0xFE, 0x6F, -25.1f},   {0x00, 0x04, 0.2f},  // .25 → .2
        {0x00, 0x0C, 0.8f},                                                // .75 → .8
        {0xFF, 0x00, -16.0f}, {0x06, 0x40, 100.0f},   {0xFC, 0xE0, -50.0f},
        {0x00, 0x00, 0.0f},   {0x07, 0xD0, kInvalid},  // no reading
    };
    for (const auto& c : cases)
        EXPECT_EQ(DecodePointWord(c.high, c.low), c.expected)
            << std::hex << int(c.high) << " " << int(c.low);
}

// The bounds are −50 and 100 inclusive: 0x0650 is 1616/16 = 101 and 0xFCD0 is −816/16 = −51, while
// the bounds themselves pass.
TEST(DecodePointWord, RangeCheckFoldsImplausibleReadings) {
    EXPECT_EQ(clampToPlausible(DecodePointWord(0x06, 0x50)), kInvalid);  // 101.0
    EXPECT_EQ(clampToPlausible(DecodePointWord(0xFC, 0xD0)), kInvalid);  // -51.0
    EXPECT_EQ(clampToPlausible(DecodePointWord(0x06, 0x40)), 100.0f);
    EXPECT_EQ(clampToPlausible(DecodePointWord(0xFC, 0xE0)), -50.0f);
    EXPECT_EQ(clampToPlausible(DecodePointWord(0x07, 0xD0)), kInvalid);
}

// 6500 is 65.00 − 41.5 = 23.5; the range test is applied to the decoded value, so 9200 (50.5)
// fails while 9100 (49.5) passes.
TEST(DecodeAirTempWord, HundredthsLessOffsetValidFromMinus40To50) {
    const WordCase cases[] = {
        {0x19, 0x64, 23.5f},     // 6500
        {0x00, 0x96, -40.0f},    // 150: valid here; the record turns it invalid
        {0x00, 0x64, kInvalid},  // 100: -40.5
        {0x24, 0x54, kInvalid},  // 9300: 51.5
        {0x23, 0xF0, kInvalid},  // 9200: 50.5
        {0x23, 0x8C, 49.5f},     // 9100
        {0x00, 0x00, kInvalid}, {0xFF, 0xFF, kInvalid},
        {0x18, 0xE7, 22.2f},  // 6375: 22.25 → 22.2 (half to even)
    };
    for (const auto& c : cases)
        EXPECT_EQ(DecodeAirTempWord(c.high, c.low), c.expected)
            << std::hex << int(c.high) << " " << int(c.low);
}

TEST(DecodeHumidityWord, LinearConversionCappedAt99) {
    EXPECT_EQ(DecodeHumidityWord(0x00, 0x00), kInvalid);
    EXPECT_EQ(DecodeHumidityWord(0xFF, 0xFF), kInvalid);
    // 1500: 0.0367×1500 − 2.25×1.5955 − 2.0468 = 49.4545…; × 1.1 = 54.4
    EXPECT_EQ(DecodeHumidityWord(0x05, 0xDC), 54.4f);
    // 3000: 110.1 − 14.3595 − 2.0468 = 93.69…; × 1.1 = 103.1 → capped to 99
    EXPECT_EQ(DecodeHumidityWord(0x0B, 0xB8), 99.0f);
    // 50: 1.835 − 0.004 − 2.0468 < 0 → invalid
    EXPECT_EQ(DecodeHumidityWord(0x00, 0x32), kInvalid);
    // Far beyond the sensor's range the parabola turns negative again: invalid.
    EXPECT_EQ(DecodeHumidityWord(0x7F, 0xFF), kInvalid);
    // 11501, the top of the parabola: about 230 %, beyond 200 → invalid.
    EXPECT_EQ(DecodeHumidityWord(0x2C, 0xED), kInvalid);
}

// Only halves that are exact in binary go to the even neighbour, so −1.25 becomes −1.2.
TEST(RoundTenth, ExactHalvesGoToTheEvenNeighbour) {
    EXPECT_EQ(roundTenth(22.25), 22.2f);
    EXPECT_EQ(roundTenth(22.35), 22.4f);  // 22.35 in binary lies above the half
    EXPECT_EQ(roundTenth(0.25), 0.2f);
    EXPECT_EQ(roundTenth(0.75), 0.8f);
    EXPECT_EQ(roundTenth(-1.25), -1.2f);
}
