// What comes back after a window or a run borrowed the selection: the main
// window's measurement whole, or only its storehouse's grid when the
// measurement is still the shown one; without a shown measurement, what the
// run began with.
#include <gtest/gtest.h>

#include <array>

#include "core/state/shown_measurement.h"

namespace {

struct ShownMeasurementTest : ::testing::Test {
    core::SharedState& s = (core::resetShared(), core::shared());
    void TearDown() override { core::resetShared(); }

    void show(std::int16_t house, const char* name, int rows, int cols, int layers) {
        s.CurHouseNo = house;
        s.CurHouseName = QString::fromUtf8(name);
        s.CurHouseKind = 0;
        s.CurTestTime = QStringLiteral("2026年12月13日 10:00:05");
        s.RowCount = rows, s.ColCount = cols, s.LayerCount = std::uint8_t(layers);
        s.CableOrientation = 2;
        s.PointTemps[0] = 123;
    }
    // What a print run or the summary does for each storehouse.
    void loadOther(int rows, int cols, int layers, int kind) {
        s.RowCount = rows, s.ColCount = cols, s.LayerCount = std::uint8_t(layers);
        s.CableOrientation = 1;
        s.CurHouseKind = std::int16_t(kind);
    }
};

TEST_F(ShownMeasurementTest, ARunLeavesTheSelectionItBeganWith) {
    show(1, "1号仓", 5, 6, 4);
    core::keepShownMeasurement(s);
    s.MainViewState = 2;
    s.CurLayer = 2;  // the keeper stepped on after the drawing
    {
        const core::BorrowedSelection run(s);
        loadOther(4, 13, 8, 1);
        s.CurHouseNo = 5;  // a builder moved it
        s.CurLayer = 3;
    }
    EXPECT_EQ(s.CurHouseNo, 1);
    EXPECT_EQ(s.CurHouseName, QStringLiteral("1号仓"));
    EXPECT_EQ(s.CurHouseKind, 0);
    EXPECT_EQ((std::array{s.RowCount, s.ColCount, int(s.LayerCount), int(s.CableOrientation)}),
              (std::array{5, 6, 4, 2}));
    EXPECT_EQ(s.CurLayer, 3) << "the layer the keeper steps to is the main window's own";
    EXPECT_EQ(s.PointTemps[0], 123);
    EXPECT_EQ(s.MainViewState, 2) << "the same measurement: nothing to redraw";
    EXPECT_FALSE(core::putBackShownMeasurement(s)) << "nothing left to put back";
}

TEST_F(ShownMeasurementTest, PuttingBackTheShownMeasurementBringsItsGridToo) {
    show(1, "1号仓", 5, 6, 4);
    core::keepShownMeasurement(s);
    s.MainViewState = 2;
    s.CurLayer = 2;
    // What a window that gives back only the number leaves: another grid.
    loadOther(4, 13, 8, 1);
    s.CurHouseName = QStringLiteral("5号筒仓");
    EXPECT_TRUE(core::putBackShownMeasurement(s));
    EXPECT_EQ(s.CurHouseName, QStringLiteral("1号仓"));
    EXPECT_EQ(s.CurHouseKind, 0);
    EXPECT_EQ((std::array{s.RowCount, s.ColCount, int(s.LayerCount), int(s.CableOrientation)}),
              (std::array{5, 6, 4, 2}));
    EXPECT_EQ(s.CurLayer, 2);
    EXPECT_EQ(s.MainViewState, 2) << "the same measurement: nothing to redraw";

    // Another measurement named: all of it comes back and is redrawn.
    s.CurHouseNo = 5;
    s.PointTemps[0] = 77;
    EXPECT_TRUE(core::putBackShownMeasurement(s));
    EXPECT_EQ(s.CurHouseNo, 1);
    EXPECT_EQ(s.PointTemps[0], 123);
    EXPECT_EQ(s.MainViewState, 1);
}

TEST_F(ShownMeasurementTest, WithoutAShownMeasurementTheRunLeavesWhatItFound) {
    show(2, "2号仓", 3, 4, 3);
    {
        const core::BorrowedSelection run(s);
        loadOther(4, 13, 8, 1);
        s.CurHouseNo = 5;
    }
    EXPECT_EQ(s.CurHouseNo, 2);
    EXPECT_EQ(s.CurHouseKind, 0);
    EXPECT_EQ((std::array{s.RowCount, s.ColCount, int(s.LayerCount)}), (std::array{3, 4, 3}));
    EXPECT_FALSE(core::putBackShownMeasurement(s)) << "the main window has shown none";
}

}  // namespace
