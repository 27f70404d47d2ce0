// The chart's axes, alarm line and legend against their design numbers.
#include <gtest/gtest.h>

#include <QSet>

#include "curves/chart/chart_model.h"
#include "curves/chart/layer_curves.h"

using namespace curves;

// Each row gives a mode's tick count and spacing, axis title, label texts, the design's first
// label left edge and whether the alarm line shows; modes 1 and 4 share numbers, as do 2 and 3.
TEST(ChartAxes, TimeAxisOfEachMode) {
    struct Case {
        int mode;
        size_t ticks;
        double spacing;
        QString title;
        QStringList labels;
        int firstLabelLeft;
        bool alarm;
    } cases[] = {
        {1,
         32,
         180,
         "日期",
         {"5日", "10日", "15日", "20日", "25日", "30日"},
         2280 + 900 - 210,
         true},
        {4,
         32,
         180,
         "日期",
         {"5日", "10日", "15日", "20日", "25日", "30日"},
         2280 + 900 - 210,
         true},
        {2,
         61,
         102,
         "月份",
         {"2月", "3月", "4月", "5月", "6月", "7月", "8月", "9月", "10月", "11月", "12月"},
         2280 + 510 - 80,
         false},
        {3,
         61,
         102,
         "月份",
         {"2月", "3月", "4月", "5月", "6月", "7月", "8月", "9月", "10月", "11月", "12月"},
         2280 + 510 - 80,
         false},
        {5, 46, 135, "月份", {"2月", "3月"}, 2280 + 2025 - 80, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        const TimeAxis a = BuildTimeAxis(c.mode, 27);
        EXPECT_EQ(a.title, c.title);
        ASSERT_EQ(a.ticks.size(), c.ticks);
        // Ticks are evenly spaced from kX0: in mode 2, tick 60 lies at kX0 + 60 × 102 = kX0 +
        // 6120.
        for (size_t i = 0; i < a.ticks.size(); ++i)
            EXPECT_DOUBLE_EQ(a.ticks[i].x1, kX0 + i * c.spacing);
        QStringList texts;
        for (const auto& l : a.labels) texts << l.text;
        EXPECT_EQ(texts, c.labels);
        // Centred where the design's 375-wide label is.
        EXPECT_EQ(2 * a.labels.front().left + a.labels.front().width, 2 * c.firstLabelLeft + 375);
        EXPECT_EQ(a.labels.front().top, 7600);
        EXPECT_EQ(a.alarmShown, c.alarm);
        if (c.alarm) {
            EXPECT_DOUBLE_EQ(a.alarmY, 5670);  // 25 °C + margin 2
        }
    }
    // Long ticks: every 5th on the day and year axes, every 15th on the quarter's.
    EXPECT_EQ(BuildTimeAxis(1, 0).ticks[5].y1, 7400);
    // A short tick ends 40 lower than a long one, 7440 against 7400.
    EXPECT_EQ(BuildTimeAxis(5, 0).ticks[5].y1, 7440);
    EXPECT_EQ(BuildTimeAxis(5, 0).ticks[15].y1, 7400);
}

TEST(ChartAxes, ValueAxisFromMinusThirtyToFifty) {
    const ValueAxis a = BuildTemperatureAxis();
    ASSERT_EQ(a.ticks.size(), 41u);
    EXPECT_DOUBLE_EQ(a.ticks[25].y1, 4060);
    EXPECT_DOUBLE_EQ(a.ticks[40].y1, 9660);
    // Long value ticks reach 40 further right than short ones.
    EXPECT_DOUBLE_EQ(a.ticks[5].x2, 2440);  // long
    EXPECT_DOUBLE_EQ(a.ticks[4].x2, 2400);
    QStringList texts;
    for (const auto& l : a.labels) texts << l.text;
    // The labels run up from 10 to 50, then down from -10 to -30, with none at 0.
    EXPECT_EQ(texts, (QStringList{"10", "20", "30", "40", "50", "-10", "-20", "-30"}));
    // Right-aligned, ending where the design's label at 1980, 255 wide, ends.
    EXPECT_EQ(a.labels[4].left + a.labels[4].width, 1980 + 255);
    // Label "50" has its top 80 above the y of tick 25.
    EXPECT_EQ(a.labels[4].top, 4060 - 80);
}

TEST(ChartAxes, LayerLegendPlacesAndColours) {
    const auto legend = layerLegend(8);
    // Five entries come before the layers, so eight layers give 13; index 4 is the grain average
    // and index 9 is layer 5.
    ASSERT_EQ(legend.size(), 13u);
    // Entries stack 400 apart from 4320: entry 12 at 4320 + 12 × 400 = 9120.
    EXPECT_EQ(legend[12].top, 9120);
    EXPECT_EQ(legend[12].left, 9360);
    EXPECT_EQ(legend[9].caption, QStringLiteral("5层均温"));
    EXPECT_EQ(legend[9].colour, QColor(255, 140, 230));
    EXPECT_EQ(legend[4].caption, QStringLiteral("粮均温"));
    // Every curve has a colour of its own; beyond layer 12 the components stay in range.
    QSet<QRgb> colours;
    for (const auto& e : layerLegend(12)) colours.insert(e.colour.rgb());
    EXPECT_EQ(colours.size(), 17);
    // Layers 13 and 20 share one colour, so distinct colours hold only up to layer 12.
    EXPECT_EQ(layerColour(13), QColor(255, 0, 255));
    EXPECT_EQ(layerColour(20), QColor(255, 0, 255));
}
