/*
 * Checks the demo's reading generator. packPointBlob stores each value as a low-byte-first 16-bit
 * count of tenths, with unused slots preset to 7FFF. sensorTenths rounds readings to tenths.
 * ReadingModel gives repeatable, plausible, seasonal readings, and a hot spot raises them from its
 * start date; a second model with the same seed isolates the hot spot's effect.
 */
#include <gtest/gtest.h>

#include "tools/demo/readings.h"

using namespace demo;

namespace {
qint16 slotAt(const QByteArray& b, int s) {
    // Rebuilds slot s as a signed word with the low byte first: bytes 05 FF give 0xFF05, which is
    // -251.
    return qint16(quint16(uchar(b[2 * s])) | quint16(uchar(b[2 * s + 1])) << 8);
}
}  // namespace

// The blob as every reader decodes it: low byte first, preset 7FFF.
TEST(PointBlob, LayoutAndMarkers) {
    // 25.3 packs as 253 (FD 00) and -0.5 as -5 (FB FF); the invalid marker packs as the same 7FFF
    // that fills the unused slots.
    const QByteArray b = packPointBlob({25.3f, -0.5f, kInvalidValue, -25.1f});
    ASSERT_EQ(b.size(), 1024);
    EXPECT_EQ(b.mid(0, 2), QByteArray("\xFD\x00", 2));
    EXPECT_EQ(b.mid(2, 2), QByteArray("\xFB\xFF", 2));
    EXPECT_EQ(b.mid(4, 2), QByteArray("\xFF\x7F", 2));
    EXPECT_EQ(slotAt(b, 3), -251);
    for (int s = 4; s < 512; ++s) ASSERT_EQ(slotAt(b, s), 32767) << s;
    // A slot count of 256 gives 256 two-byte slots.
    EXPECT_EQ(packPointBlob({}, 256).size(), 512);
}

// Readings come in sixteenths of a degree, shown to one decimal with an
// exact half going to the even neighbour.
TEST(PointBlob, SensorResolution) {
    const struct {
        float in;
        qint16 tenths;
    } cases[] = {{25.0625f, 251}, {0.25f, 2},  {0.75f, 8},
                 {-16.f, -160},   {-0.5f, -5}, {-25.0625f, -251}};
    // 25.0625 is 250.625 tenths, so 251; 0.25 is 2.5 tenths, which goes to the even 2, while
    // 0.75's 7.5 goes to 8.
    for (const auto& c : cases) EXPECT_EQ(sensorTenths(c.in), c.tenths) << c.in;
}

TEST(ReadingModel, PlausibleAndRepeatable) {
    ReadingModel m(7);
    const HouseShape flat{1, 6, 5, 4, false};
    int invalid = 0;
    // Weekly from 1 January to the year's end gives 53 dates of 120 points each.
    for (QDate d(2024, 1, 1); d < QDate(2025, 1, 1); d = d.addDays(7)) {
        const Measurement a = m.measure(flat, d);
        ASSERT_EQ(a.points.size(), 120);
        for (float v : a.points) {
            if (v == kInvalidValue) {
                ++invalid;
                continue;
            }
            EXPECT_GE(v, -10.f);
            EXPECT_LE(v, 40.f);
        }
        EXPECT_GE(a.outTemperature, -40.f);
        EXPECT_LE(a.outTemperature, 50.f);
        EXPECT_GE(a.outHumidity, 0.f);
        EXPECT_LE(a.outHumidity, 99.f);
        EXPECT_GE(a.inHumidity, 0.f);
        EXPECT_LE(a.inHumidity, 99.f);
        EXPECT_EQ(a.points, m.measure(flat, d).points);
    }
    EXPECT_GT(invalid, 0) << "a few dead sensors belong in a sample";
    // Across all 53 weeks, fewer than one point in twenty may be dead.
    EXPECT_LT(invalid, 53 * 120 / 20);
    // Summer grain is warmer than winter grain.
    auto mean = [&](QDate d) {
        double s = 0;
        int n = 0;
        for (float v : m.measure(flat, d).points)
            if (v != kInvalidValue) s += v, ++n;
        return s / n;
    };
    EXPECT_GT(mean(QDate(2024, 8, 20)), mean(QDate(2024, 2, 20)) + 5);
}

TEST(ReadingModel, HotSpotRaisesItsPoint) {
    ReadingModel m(7);
    const HouseShape flat{3, 7, 6, 4, false};
    const QDate start(2024, 5, 1);
    m.addHotSpot({3, 82, start, 2.5f, 18.f});
    ReadingModel plain(7);
    // Before the start date, every point matches the plain model with the same seed.
    EXPECT_EQ(m.measure(flat, start.addDays(-1)).points,
              plain.measure(flat, start.addDays(-1)).points);
    const float hot = m.measure(flat, start.addDays(6)).points[82];
    const float cold = plain.measure(flat, start.addDays(6)).points[82];
    // A dead sensor at point 82 in either model leaves nothing to compare.
    if (hot != kInvalidValue && cold != kInvalidValue) {
        EXPECT_GT(hot, cold + 15);
    }
}
