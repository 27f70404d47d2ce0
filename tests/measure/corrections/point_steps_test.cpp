#include "measure/corrections/point_steps.h"

#include <gtest/gtest.h>

#include "measure/decode/word_converters.h"

using namespace measure;

TEST(PointSteps, FixedCorrectionRaisesUpTo10AndLowersAbove) {
    struct Case {
        int c;
        float in, out;
    };
    const Case cases[] = {{3, 20.0f, 23.0f},      {13, 20.0f, 17.0f}, {10, 20.0f, 30.0f},
                          {11, 20.0f, 19.0f},     {0, 20.0f, 20.0f},  {-2, 20.0f, 18.0f},
                          {3, kInvalid, kInvalid}};
    for (const Case& c : cases) {
        std::vector<float> v{c.in};
        PointStepSwitches s;
        s.tempCorrect = true;
        s.correction = c.c;
        applyPointSteps(v, 0, true, true, s);
        EXPECT_EQ(v[0], c.out) << "c = " << c.c;
    }
    std::vector<float> v{20.0f};
    PointStepSwitches off;
    off.correction = 3;  // switched off: no change whatever c is
    applyPointSteps(v, 0, true, true, off);
    EXPECT_EQ(v[0], 20.0f);
}

TEST(PointSteps, SmoothingReplacesAFaultyInnerPointByItsNeighboursMean) {
    PointStepSwitches smart;
    smart.smoothing = true;  // smart.ini present, "智能检测" unchecked: no compression
    std::vector<float> v{20.0f, kInvalid, 22.0f, kInvalid, kInvalid, 25.0f};
    for (std::size_t h = 0; h < v.size(); ++h) applyPointSteps(v, h, h == 0, h == 5, smart);
    EXPECT_EQ(v[1], 21.0f);
    EXPECT_EQ(v[3], kInvalid);  // its neighbour after is faulty too
    // v[4]: the point before was not smoothed (still invalid), so it stays invalid.
    EXPECT_EQ(v[4], kInvalid);
    EXPECT_EQ(v[0], 20.0f);
    EXPECT_EQ(v[5], 25.0f);
}

TEST(PointSteps, FirstAndLastPointOfASplitterStayInvalid) {
    PointStepSwitches smart;
    smart.smoothing = true;
    // Two splitters of three points; the faulty points sit at their edges,
    // with valid readings on the other splitter right next to them.
    std::vector<float> v{20.0f, 21.0f, kInvalid, kInvalid, 23.0f, 24.0f};
    for (std::size_t h = 0; h < v.size(); ++h) applyPointSteps(v, h, h % 3 == 0, h % 3 == 2, smart);
    EXPECT_EQ(v[2], kInvalid);
    EXPECT_EQ(v[3], kInvalid);
    // A single-point splitter has no neighbour at all.
    std::vector<float> one{kInvalid};
    applyPointSteps(one, 0, true, true, smart);
    EXPECT_EQ(one[0], kInvalid);
}

TEST(PointSteps, CompressionTowardsTenAndFiveBelowTheAlarmTemperature) {
    struct Case {
        int alarm;
        float in, out;
    };
    const Case cases[] = {
        {30, 28.0f, 25.3f}, {30, 25.0f, 25.0f}, {30, 5.0f, 9.5f}, {30, 40.0f, 26.5f},
        {30, -10.0f, 8.0f}, {0, 20.0f, -2.5f},  {0, 0.0f, -3.6f},  // 0 → 9 → -3.6
    };
    for (const Case& c : cases) {
        std::vector<float> v{c.in};
        PointStepSwitches s;
        s.smoothing = s.compression = true;
        s.alarmTemperature = c.alarm;
        applyPointSteps(v, 0, true, true, s);
        EXPECT_FLOAT_EQ(v[0], c.out) << c.in << " with L = " << c.alarm;
    }
    std::vector<float> bad{kInvalid};
    PointStepSwitches s;
    s.compression = true;
    applyPointSteps(bad, 0, true, true, s);
    EXPECT_EQ(bad[0], kInvalid);
}

TEST(PointSteps, CorrectionThenCompression) {
    std::vector<float> v{27.0f};
    PointStepSwitches s;
    s.tempCorrect = true;
    s.correction = 2;
    s.compression = s.smoothing = true;
    s.alarmTemperature = 30;
    applyPointSteps(v, 0, true, true, s);
    EXPECT_FLOAT_EQ(v[0], 25.4f);
}
