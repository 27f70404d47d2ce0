#include "common/common.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QTimer>

#include "platform/clock.h"
#include "platform/settings.h"
#include "platform/stop_begun.h"
#include "tests/support/time_limit.h"

using namespace common;

namespace {
ByteArray bytes(std::initializer_list<std::uint8_t> b) {
    return ByteArray(std::vector<std::uint8_t>(b));
}
}  // namespace

TEST(SubArray, PadsPastTheEndAndCopiesWholeForNonPositiveCount) {
    ByteArray src(std::vector<std::uint8_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
    EXPECT_EQ(SubArray(src, 8, 4), bytes({8, 9, 0, 0}));
    EXPECT_EQ(SubArray(src, 0, 0), src);
    ByteArray shifted(std::vector<std::uint8_t>{7, 8}, 5);
    EXPECT_EQ(SubArray(shifted, -1, 0).lower, 5);  // whole copy keeps its bounds
    EXPECT_THROW(SubArray(shifted, 4, 1), std::out_of_range);
    EXPECT_THROW(SubArray(ByteArray(), 0, 1), std::out_of_range);
}

TEST(ElementCount, CountsAndOverflows) {
    EXPECT_EQ(ElementCount(bytes({1, 2, 3})), 3);
    EXPECT_THROW(ElementCount(ByteArray()), std::out_of_range);
    EXPECT_THROW(ElementCount(ByteArray(std::vector<std::uint8_t>(32768))), std::overflow_error);
}

TEST(Hex, DigitsAndTexts) {
    EXPECT_EQ(HexDigitValue("a"), 10);
    EXPECT_EQ(HexDigitValue("F"), 15);
    EXPECT_EQ(HexDigitValue("g"), 255);
    EXPECT_EQ(HexDigitValue(""), 255);
    EXPECT_EQ(HexDigitValue("12"), 255);
    EXPECT_EQ(ByteToHex(0), "00");
    EXPECT_EQ(ByteToHex(10), "0A");
    EXPECT_EQ(ByteToHex(255), "FF");
    EXPECT_EQ(BytesToHexText(bytes({0x51, 0x0A})), "51 0A ");
    EXPECT_EQ(BytesToHexText(bytes({0})), "00 ");
}

TEST(Hex, TextToBytesTable) {
    struct Case {
        const char* text;
        std::vector<std::uint8_t> want;
    };
    const Case cases[] = {
        {"0A1b", {0x0A, 0x1B}}, {"0G12", {0x00, 0x12}},     {"1", {0}},
        {"123", {0x12}},        {"12345", {0x12, 0x34, 0}}, {"1234567", {0x12, 0x34, 0x56}},
    };
    for (const auto& c : cases) EXPECT_EQ(HexTextToBytes(c.text).bytes, c.want) << c.text;
    EXPECT_THROW(HexTextToBytes(""), std::out_of_range);
}

TEST(TenthsToBytes, RoundsHalfToEvenAtSinglePrecision) {
    struct Case {
        float v;
        std::uint8_t hi, lo;
    };
    const Case cases[] = {
        {25.3f, 0x00, 0xFD}, {-0.5f, 0xFF, 0xFB}, {3276.7f, 0x7F, 0xFF},
        {0.0f, 0x00, 0x00},  {-0.1f, 0xFF, 0xFF}, {0.25f, 0x00, 0x02},
        {1.25f, 0x00, 0x0C}, {0.15f, 0x00, 0x02}, {0.35f, 0x00, 0x03},
    };
    for (const auto& c : cases) {
        auto b = TenthsToBytes(c.v);
        EXPECT_EQ(b[0], c.hi) << c.v;
        EXPECT_EQ(b[1], c.lo) << c.v;
    }
    EXPECT_THROW(TenthsToBytes(-7000.0f), std::overflow_error);
    // Still negative after adding 65536, yet both remainders are 0: no error.
    auto whole = TenthsToBytes(-13107.2f);
    EXPECT_EQ(whole[0], 0x00);
    EXPECT_EQ(whole[1], 0x00);
    EXPECT_THROW(TenthsToBytes(3.0e8f), std::overflow_error);  // product beyond 32 bits
}

TEST(ByteToBits, LeastSignificantFirst) {
    auto bits = ByteToBits(0x81);
    for (int k = 0; k < 8; ++k) EXPECT_EQ(bits[k], k == 0 || k == 7) << k;
}

TEST(WaitSeconds, PumpsEventsForTheScaledTime) {
    platform::Settings::instance().setOverride(platform::Settings::kTimeScale, 0.05);
    bool ran = false;
    QTimer::singleShot(10, [&] { ran = true; });
    const qint64 t0 = platform::monotonicMs();
    WaitSeconds(2);  // 100 ms at this scale
    const qint64 took = platform::monotonicMs() - t0;
    EXPECT_TRUE(ran);
    EXPECT_GE(took, 100);
    // Zero and negative waits still take one (scaled) step and pump events.
    bool ranAgain = false;
    QTimer::singleShot(0, [&] { ranAgain = true; });
    WaitSeconds(-3);
    EXPECT_TRUE(ranAgain);
    platform::Settings::instance().clearOverrides();
}

// At the station's stop every event loop returns at once: a wait that kept
// counting would spin to its end and hold the stop up. In a process of its
// own, since the stop leaves Qt's event loops for good.
TEST(WaitSeconds, EndsAtTheStop) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto body = [] {
        QTimer::singleShot(0, [] {
            platform::beginStop();
            QCoreApplication::exit(0);
        });
        WaitSeconds(30000);  // over eight hours
        return 0;
    };
    EXPECT_EXIT(testsupport::exitWithin(60, body), ::testing::ExitedWithCode(0), "");
}
