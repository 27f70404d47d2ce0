/*
 * Drives core::LayerStatistics over a shared state that is reset before each test. A fake main
 * window catches the three labels and the timer. The fixture builds a grid of rows, cables and
 * layers filled with invalid readings. It places readings by 1-based row and cable and 0-based
 * layer, then reads back each layer's highest, lowest and index of highest. Fixed codes from 3
 * upward name layer code − 3, and the step codes 15 and 16 move from CurLayer. The call returns
 * the layer's rounded average, or 160 when nothing valid is averaged or the source is unknown.
 */
#include <gtest/gtest.h>

#include "core/stats/layer_statistics.h"
#include "tests/support/fake_main_window.h"

namespace {

struct LayerStats : ::testing::Test {
    void TearDown() override { core::resetShared(); }
    // resetShared runs before the reference is bound, so each test starts from a cleared shared
    // state whatever an earlier test left behind; TearDown clears it again.
    core::SharedState& s = (core::resetShared(), core::shared());
    FakeMainWindow view;

    void SetUp() override {
        s.mainWindow = &view;
        s.CurveInvalid = 16;
        grid(2, 3, 4);
    }
    void grid(int rows, int cols, int layers) {
        s.RowCount = rows;
        s.ColCount = cols;
        s.LayerCount = static_cast<std::uint8_t>(layers);
        s.PointTemps.fill(core::kInvalidReading);
        s.OldPointTemps.fill(core::kInvalidReading);
    }
    // Readings lie with the layer innermost. For example, with 3 cables and 4 layers, row 2, cable
    // 1, layer 2 is ((2−1)·3 + 0)·4 + 2 = 14.
    static int at(const core::SharedState& s, int r, int c, int layer) {
        return ((r - 1) * s.ColCount + (c - 1)) * s.LayerCount + layer;
    }
    void put(int r, int c, int layer, std::int16_t v) { s.PointTemps[at(s, r, c, layer)] = v; }
    // One layer's entry in the statistics table: highest, lowest, then the array index of the
    // highest reading.
    std::array<int, 3> row(int layer) {
        return {s.LayerStats.highest(layer), s.LayerStats.lowest(layer),
                s.LayerStats.indexOfHighest(layer)};
    }
};

TEST_F(LayerStats, LayerWithoutValidReadingsShowsInvalidEverywhere) {
    put(1, 1, 1, 0);  // 0 is no reading either
    // MainViewState 3 is the state in which shown readings also write the labels: 0 is the
    // highest, 1 the lowest and 2 the average.
    s.MainViewState = 3;
    EXPECT_EQ(core::LayerStatistics(4, core::kSourceShown, core::shared()), 160);
    // The table holds −2000 and 5000 for a layer with no highest or lowest, with index 0.
    EXPECT_EQ(row(1), (std::array<int, 3>{-2000, 5000, 0}));
    EXPECT_EQ(view.labels[0], QStringLiteral("无效"));
    EXPECT_EQ(view.labels[1], QStringLiteral("无效"));
    EXPECT_EQ(view.labels[2], QStringLiteral("无效"));
    EXPECT_EQ(view.timerSwitches, 0);
}

TEST_F(LayerStats, AveragesRoundHalfToEvenAndLabelsShowOneDecimal) {
    struct Case {
        std::vector<std::int16_t> readings;
        int average;
        const char* label;
    };
    const Case cases[] = {
        {{20, 25}, 22, "2.2"},         // 22.5 → 22
        {{23, 24}, 24, "2.4"},         // 23.5 → 24
        {{250, 0, 251}, 250, "25.0"},  // 0 neither summed nor counted
        {{-15, -16}, -16, "-1.6"},     // -15.5 → -16
    };
    for (const Case& c : cases) {
        // Refilling the grid clears the previous case's readings.
        grid(2, 3, 4);
        int i = 0;
        // Reading i goes to row 1 + i/3 and cable 1 + i%3, filling layer 0 row by row.
        for (auto v : c.readings) put(1 + i / 3, 1 + i % 3, 0, v), ++i;
        s.MainViewState = 3;
        EXPECT_EQ(core::LayerStatistics(3, core::kSourceShown, core::shared()), c.average);
        EXPECT_EQ(view.labels[2], QString::fromUtf8(c.label));
    }
}

TEST_F(LayerStats, HighestLowestAndTheLaterOfTwoEqualHighest) {
    put(1, 2, 2, 301);
    put(2, 1, 2, 301);  // later in walking order: its index wins
    put(2, 3, 2, 155);
    put(1, 3, 2, 200);
    s.MainViewState = 3;
    EXPECT_EQ(core::LayerStatistics(5, core::kSourceShown, core::shared()),
              239);  // 957 / 4 = 239.25
    // The tie between indices 6 and 14 goes to 14, the one walked later.
    EXPECT_EQ(row(2), (std::array<int, 3>{301, 155, at(s, 2, 1, 2)}));
    EXPECT_EQ(view.labels[0], QStringLiteral("30.1"));
    EXPECT_EQ(view.labels[1], QStringLiteral("15.5"));
    EXPECT_TRUE(view.timer);
}

TEST_F(LayerStats, ReadingsThatSumToZeroAndOutOfRangeExtremes) {
    put(1, 1, 0, 5);
    put(1, 2, 0, -5);
    s.MainViewState = 3;
    // An average of 0 is labelled 无效 even though both readings are valid and the highest and
    // lowest still show.
    EXPECT_EQ(core::LayerStatistics(3, core::kSourceShown, core::shared()), 0);
    EXPECT_EQ(view.labels[2], QStringLiteral("无效"));
    EXPECT_EQ(view.labels[0], QStringLiteral("0.5"));
    EXPECT_EQ(view.labels[1], QStringLiteral("-0.5"));

    put(1, 1, 1, 510);  // all above 50.0: no lowest
    put(2, 2, 1, 600);
    core::LayerStatistics(4, core::kSourceShown, core::shared());
    EXPECT_EQ(row(1), (std::array<int, 3>{600, 5000, at(s, 2, 2, 1)}));
    EXPECT_EQ(view.labels[1], QStringLiteral("无效"));

    put(1, 1, 2, -250);  // all below -20.0: no highest
    core::LayerStatistics(5, core::kSourceShown, core::shared());
    EXPECT_EQ(row(2), (std::array<int, 3>{-2000, -250, 0}));
    EXPECT_EQ(view.labels[0], QStringLiteral("无效"));
}

TEST_F(LayerStats, StepCodesNameTheLayerAboutToBeShown) {
    for (int l = 0; l < 4; ++l) put(1, 1, l, static_cast<std::int16_t>(100 + l));
    s.CurLayer = 4;  // = LayerCount: code 16 wraps to layer 0
    EXPECT_EQ(core::LayerStatistics(core::kLayerCodeNext, core::kSourceShown, core::shared()), 100);
    s.CurLayer = 2;
    // LayerStatistics leaves CurLayer as it is. Next shows layer CurLayer and Previous shows layer
    // CurLayer − 1, each wrapping within LayerCount, so from 2 they show 102 and then 101.
    EXPECT_EQ(core::LayerStatistics(core::kLayerCodeNext, core::kSourceShown, core::shared()), 102);
    EXPECT_EQ(core::LayerStatistics(core::kLayerCodePrevious, core::kSourceShown, core::shared()),
              101);
    s.CurLayer = 0;  // code 15 from the first layer goes to the last
    EXPECT_EQ(core::LayerStatistics(core::kLayerCodePrevious, core::kSourceShown, core::shared()),
              103);
    // A CurLayer left over from a bigger storehouse counts as this one's
    // layer count, as in the layer views: code 15 names the last layer, and
    // nothing outside the grid is read or written.
    s.CurLayer = 7;
    s.LayerStats.highest(6) = 77;
    EXPECT_EQ(core::LayerStatistics(core::kLayerCodePrevious, core::kSourceShown, core::shared()),
              103);
    EXPECT_EQ(core::LayerStatistics(core::kLayerCodeNext, core::kSourceShown, core::shared()), 100);
    EXPECT_EQ(s.LayerStats.highest(6), 77);
    EXPECT_EQ(s.CurLayer, 7);
}

TEST_F(LayerStats, OldReadingsFillTheTableButNeverTheLabels) {
    s.OldPointTemps[at(s, 1, 1, 0)] = 222;
    s.MainViewState = 3;
    // The old readings feed the table and the return value, but the labels stay untouched.
    EXPECT_EQ(core::LayerStatistics(3, core::kSourceOld, core::shared()), 222);
    EXPECT_EQ(s.LayerStats.highest(0), 222);
    EXPECT_TRUE(view.labels.empty());
    // Source 0 outside the layer view leaves the labels alone too.
    s.MainViewState = 2;
    put(1, 1, 0, 100);
    core::LayerStatistics(3, core::kSourceShown, core::shared());
    EXPECT_TRUE(view.labels.empty());
    // An unknown source walks nothing.
    EXPECT_EQ(core::LayerStatistics(3, 7, core::shared()), 160);
}

TEST_F(LayerStats, GridLimits) {
    put(1, 1, 0, 250);
    s.LayerStats.highest(0) = 11;
    s.LayerCount = 6;
    // Six layers, or later 11 cables, make the call return 0 and leave the table alone, as
    // highest(0) keeping its hand-set 11 shows.
    EXPECT_EQ(core::LayerStatistics(3, core::kSourceShown, core::shared()), 0);
    s.LayerCount = 4;
    s.ColCount = 11;
    EXPECT_EQ(core::LayerStatistics(3, core::kSourceShown, core::shared()), 0);
    EXPECT_EQ(s.LayerStats.highest(0), 11);

    // 13 rows × 10 cables × 5 layers lie beyond the 601 readings: the walk
    // stops at the array's end instead of reading past it.
    grid(13, 10, 5);
    s.PointTemps.fill(200);
    // Code 3 + 4 names layer 4. Every slot reads 200, so the average is 200 and the index of the
    // highest stays inside the array.
    EXPECT_EQ(core::LayerStatistics(3 + 4, core::kSourceShown, core::shared()), 200);
    EXPECT_LE(s.LayerStats.indexOfHighest(4), 600);
}

TEST(FormatTenths, OneDecimalWithSign) {
    // Tenths become one decimal with the sign kept, so −5 shows as −0.5, not 0.5.
    EXPECT_EQ(core::formatTenths(0), QStringLiteral("0.0"));
    EXPECT_EQ(core::formatTenths(-5), QStringLiteral("-0.5"));
    EXPECT_EQ(core::formatTenths(253), QStringLiteral("25.3"));
    EXPECT_EQ(core::formatTenths(-120), QStringLiteral("-12.0"));
}

}  // namespace
