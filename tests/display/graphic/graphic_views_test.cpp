/*
 * Tests the graphic section drawers (layer, vertical slice and side) by calling them directly.
 * GraphicViews::draw routes an index by core::familyOf. The checks cover label and dot geometry,
 * colours and pointers, and the DisplayState fields the drawers update: grid origin, chosen slice,
 * layer or row, cursors and ColStep. frame() fixes the frame's steps and corner so expected places
 * are plain arithmetic, and fillByIndex gives every point its own reading so a dot's colour shows
 * which point it read. Later tests cover silos, stepping cursors, running past the last point, and
 * the dispatcher with installGraphicViews.
 */
#include <gtest/gtest.h>

#include "display/dispatch/view_dispatcher.h"
#include "display/graphic/graphic_views.h"
#include "display/sections/frame_geometry.h"
#include "display/sections/reading_text.h"
#include "tests/display/display_fixture.h"

using namespace display;

namespace {

struct GraphicViews : FlatStore {
    // A frame of our own choosing, so the cells' places are plain numbers.
    void frame(double rowStep, double colStep, int layerStep, double cornerX, int cornerY) {
        d.RowStep = rowStep;
        d.ColStep = colStep;
        d.LayerStep = static_cast<std::int16_t>(layerStep);
        d.FrameCornerX = cornerX;
        d.FrameCornerY = static_cast<std::int16_t>(cornerY);
    }
    ViewResult draw(int index) {
        // Layer and Slice families have their own drawers; every other index goes to the side
        // drawer.
        switch (core::familyOf(index)) {
            case core::Family::Layer:
                return DrawLayerGraphic(index, s, d);
            case core::Family::Slice:
                return DrawVerticalGraphic(index, s, d);
            default:
                return DrawSideGraphic(index, s, d);
        }
    }
    const SceneDot& dot(int k) const { return d.scene.dots[static_cast<size_t>(k)]; }
    int visibleDots() const {
        int n = 0;
        for (const auto& x : d.scene.dots) n += x.visible;
        return n;
    }
};

struct CellCase {
    int k;
    double left, top;  // the cell label's; the dot adds the view's offset
    // Point index in the flat layout (r·cols + c)·layers + l.
    int point;         // the reading the dot is coloured by
};

// Checks label k and its dot against a case; the dot reads the point's
// reading, which the fixture set to 100 + 20 × point.
void expectCell(const GraphicViews& t, const CellCase& c, QPointF dotOffset, double w, double h,
                CellPointer pointer, int cap = kGradientCap) {
    SCOPED_TRACE(c.k);
    const SceneLabel& l = t.label(c.k);
    const SceneDot& dot = t.dot(c.k);
    EXPECT_TRUE(l.visible);
    EXPECT_TRUE(dot.visible);
    EXPECT_NEAR(l.left, c.left, 1e-6);
    EXPECT_NEAR(l.top, c.top, 1e-6);
    EXPECT_NEAR(dot.left, c.left + dotOffset.x(), 1e-6);
    EXPECT_NEAR(dot.top, c.top + dotOffset.y(), 1e-6);
    EXPECT_NEAR(l.width, w, 1e-6);
    EXPECT_NEAR(l.height, h, 1e-6);
    EXPECT_EQ(l.caption, QString());
    // Cell labels carry no caption and one fixed background; every dot is 255 × 135.
    EXPECT_EQ(l.back, QColor(100, 125, 0));
    EXPECT_EQ(l.pointer, pointer);
    EXPECT_EQ(dot.width, 255);
    EXPECT_EQ(dot.height, 135);
    // The gradient gives every reading of the fixture its own colour.
    EXPECT_EQ(dot.back, *readingColour(100 + 20 * c.point, {10, 60, 1, cap}));
}

void fillByIndex(GraphicViews& t) {
    // Point 2 reads 140 and point 10 reads 300. LowPoint 10, HighPoint 60 and gradient 1 match the
    // colour settings expectCell uses.
    for (int p = 0; p <= kLastPoint; ++p)
        t.s.PointTemps[static_cast<size_t>(p)] = static_cast<std::int16_t>(100 + 20 * p);
    t.s.LowPoint = 10;
    t.s.HighPoint = 60;
    t.s.GraphGradient = 1;
}

TEST_F(GraphicViews, VerticalSliceLayout) {
    grid(2, 4, 2);
    fillByIndex(*this);
    frame(600, 400, 300, 5000, 2000);
    ASSERT_EQ(draw(9), ViewResult::Drawn);  // cable position 1
    EXPECT_EQ(d.GraphSlice, 1);
    // Template 545.45 × 200; Pr = (1200 − 5.45) / 2, Qc = (1600 − 60) / 4 = 385.
    EXPECT_NEAR(d.GridOriginX, 5000 - 600 / 1.1, 1e-6);
    EXPECT_EQ(d.GridOriginY, 2000);
    const double x0 = 5000 - 600 / 1.1 + 385, pr = (1200 - 0.01 * 600 / 1.1) / 2;
    // In a 2×4×2 grid, slice 1 is cable 1: points 2 and 3 are row 0, layers 0 and 1, and points 10
    // and 11 are row 1, placed pr further left. Layers lie 300 apart, from 1615 to 1915.
    for (const CellCase& c : {CellCase{1, x0, 1615, 2}, CellCase{2, x0, 1915, 3},
                              CellCase{3, x0 - pr, 1615, 10}, CellCase{4, x0 - pr, 1915, 11}})
        expectCell(*this, c, {0, 15}, 600 / 1.06, 300 / 1.14, CellPointer::SizeAll);
    EXPECT_EQ(visibleDots(), 4);
}

TEST_F(GraphicViews, LayerLayout) {
    grid(2, 2, 3);
    fillByIndex(*this);
    frame(600, 400, 300, 5000, 2000);
    ASSERT_EQ(draw(4), ViewResult::Drawn);  // layer 1
    EXPECT_EQ(d.GraphLayer, 1);
    // Template 545.45 × 266.67 → 267: origin y one template height above the
    // corner; Pr = (1200 − 163.64) / 2, Qc = (800 − 400.5) / 2 = 199.75 → 200.
    EXPECT_EQ(d.GridOriginY, 2000 - 267);
    const double x0 = 5000 - 600 / 1.1, pr = (1200 - 0.3 * 600 / 1.1) / 2;
    // In a 2×2×3 grid, layer 1 holds points 1, 4, 7 and 10. Cable 1 sits 160 right of and 200
    // above cable 0, and row 1 sits pr further left.
    for (const CellCase& c : {CellCase{1, x0, 2033, 1}, CellCase{2, x0 + 160, 1833, 4},
                              CellCase{3, x0 - pr, 2033, 7}, CellCase{4, x0 - pr + 160, 1833, 10}})
        expectCell(*this, c, {30, 10}, 600 / 1.05, 400 / 1.4, CellPointer::UpArrow);
}

TEST_F(GraphicViews, SideLayoutWithTheNarrowerCableStep) {
    grid(3, 4, 2);
    fillByIndex(*this);
    frame(600, 400, 300, 1000, 3000);
    d.SideCursor = 1;
    // In a 3×4×2 grid, row 1 holds points 8 to 15. Label 8 is cable 3, layer 1, at 400 + 3·300 =
    // 1300.
    ASSERT_EQ(draw(14), ViewResult::Drawn);  // row 1, the cursor moves to 2
    EXPECT_EQ(d.GraphRow, 1);
    EXPECT_EQ(d.SideCursor, 2);
    EXPECT_EQ(d.ColStep, 300);
    // Row 1 pushed back by one row step: 600 left and up.
    for (const CellCase& c : {CellCase{1, 400, 2400, 8}, CellCase{2, 400, 2700, 9},
                              CellCase{3, 700, 2400, 10}, CellCase{8, 1300, 2700, 15}})
        expectCell(*this, c, {0, 23}, 300 / 0.95, 300 / 1.08, CellPointer::UpArrow,
                   kSideGradientCap);
}

TEST_F(GraphicViews, SideDotsUseTheirOwnStepWhileTheFrameKeepsTheWiderOne) {
    // The side dots step 300 for 4 cables and 250 for 8. The frame's ColStep is wider in both
    // cases, and a new frame brings that wider step back.
    for (const auto& [cables, step] : {std::pair{4, 300}, std::pair{8, 250}}) {
        SCOPED_TRACE(cables);
        grid(2, cables, 1);
        d.scene.clear();
        d.DisplayMode = kModeGraphic;
        d.ViewIndex = 14;
        DrawViewFrame(s, d);
        const double frameStep = d.ColStep;
        EXPECT_GT(frameStep, step);
        ASSERT_EQ(DrawSideGraphic(14, s, d), ViewResult::Drawn);
        EXPECT_NEAR(dot(2).left - dot(1).left, step, 1e-9);
        EXPECT_NEAR(dot(cables).left - dot(1).left, step * (cables - 1), 1e-9);
        DrawViewFrame(s, d);  // the next frame brings its own step back
        EXPECT_EQ(d.ColStep, frameStep);
    }
}

TEST_F(GraphicViews, DotColoursInBothSchemes) {
    struct Case {
        int scheme, v;
        QColor slice, side;  // the layer view colours as the slice view
    };
    const QColor green(0, 255, 0), yellow(255, 255, 0), red(255, 0, 0), white(255, 255, 255);
    // With Low 20 and High 30, scheme 0 gives green up to 200, yellow from 201 to 299, red from
    // 300, and white for 32767. Scheme 1 colours the side view differently from the others at 300.
    const Case cases[] = {
        {0, 200, green, green},
        {0, 201, yellow, yellow},
        {0, 299, yellow, yellow},
        {0, 300, red, red},
        {0, 450, red, red},
        {0, 32767, white, white},
        {1, 300, QColor(255, 140, 55), QColor(255, 160, 55)},
        {1, 100, QColor(0, 255, 55), QColor(0, 255, 55)},
        {1, 32767, white, white},
    };
    grid(1, 1, 1);
    frame(600, 400, 300, 5000, 2000);
    s.LowPoint = 20;
    s.HighPoint = 30;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.scheme << " " << c.v);
        s.GraphGradient = static_cast<std::int16_t>(c.scheme);
        put(0, 0, 0, c.v);
        // Index 14 takes the default branch (side); 8 and 3 take the slice and layer drawers.
        for (int index : {8, 3, 14}) {
            draw(index);
            EXPECT_EQ(dot(1).back, index == 14 ? c.side : c.slice) << "view " << index;
        }
    }
}

TEST_F(GraphicViews, ASiloDrawsNothingAndClearingKeepsTheColours) {
    grid(1, 1, 1);
    frame(600, 400, 300, 5000, 2000);
    put(0, 0, 0, 450);
    s.LowPoint = 20;
    s.HighPoint = 30;
    ASSERT_EQ(draw(8), ViewResult::Drawn);
    d.scene.clear();
    EXPECT_FALSE(dot(1).visible);
    EXPECT_EQ(dot(1).back, QColor(255, 0, 0));  // until drawn again

    s.CurHouseKind = 1;
    // In a silo, every family returns Skipped and makes nothing visible.
    for (int index : {8, 3, 14}) EXPECT_EQ(draw(index), ViewResult::Skipped);
    EXPECT_EQ(visibleDots(), 0);
    EXPECT_EQ(visibleLabels(), 0);
}

TEST_F(GraphicViews, SteppingThroughTheSlices) {
    grid(2, 4, 2);
    frame(600, 400, 300, 5000, 2000);
    std::vector<double> shown;
    for (int i = 0; i < 3; ++i) {
        // Each draw of 13 moves one slice on (0, 1, 2) and leaves SliceCursor one past the slice
        // shown.
        draw(13);
        shown.push_back(d.GraphSlice);
    }
    EXPECT_EQ(shown, (std::vector<double>{0, 1, 2}));
    EXPECT_EQ(d.SliceCursor, 3);
    // Index 12 steps back: the slice shown stays 2 and the cursor drops to 2.
    draw(12);
    EXPECT_EQ(d.GraphSlice, 2);
    EXPECT_EQ(d.SliceCursor, 2);
    // The layer view steps CurLayer, shared with the text views.
    draw(15);
    EXPECT_EQ(d.GraphLayer, 1);
    EXPECT_EQ(s.CurLayer, 1);
}

TEST_F(GraphicViews, ViewsStopPastTheLastDotOrReadingAndKeepWhatTheyDrew) {
    struct Case {
        int index, rows, cols, layers, drawn;
    };
    const Case cases[] = {
        {14, 1, 8, 20, 151},  // side: 160 points
        {8, 16, 1, 10, 151},  // slice: 160 points
        {3, 16, 10, 1, 151},  // layer: 160 points
        {11, 7, 10, 10, 60},  // slice 3 of the seventh row reads beyond point 600
    };
    // Each case stops with OutOfOrder and keeps the 151 dots (60 in the last case) drawn before
    // the stop, with the last of them still visible.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        grid(c.rows, c.cols, c.layers);
        d.scene.clear();
        frame(600, 400, 300, 5000, 2000);
        EXPECT_EQ(draw(c.index), ViewResult::OutOfOrder);
        EXPECT_EQ(visibleDots(), c.drawn);
        EXPECT_TRUE(dot(c.drawn).visible);
    }
}

TEST_F(GraphicViews, TheDispatcherDrawsGraphicallyAndReportsOutOfOrder) {
    grid(1, 8, 20);
    // Fills d.graphicViews, which makes view button 2 available.
    installGraphicViews(d);
    ViewDispatcher v(s, d, host);
    EXPECT_TRUE(v.viewButtonAvailable(2));
    s.MainViewState = 2;
    d.DisplayMode = kModeGraphic;
    // 1 × 8 × 20 = 160 points, so the side view stops out of order after 151 dots.
    v.tu_Click(14);
    EXPECT_EQ(host.lastMessage(), QStringLiteral("顺序有误"));
    EXPECT_EQ(visibleDots(), 151);
}

}  // namespace
