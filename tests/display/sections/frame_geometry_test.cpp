/*
 * Tests DrawViewFrame, which reads the grid size, the view index and the display mode from the
 * fixture's state and writes back the row, column and layer steps, the frame corner and the
 * frame's edges in d.scene. Every test first sets the grid, then ViewIndex and DisplayMode, and
 * only then draws, because the frame takes nothing through its arguments but s and d. The
 * fixture's visibleLines() counts what a draw left shown, and scene.clear() hides lines between
 * draws without removing them.
 */
#include <gtest/gtest.h>

#include "display/sections/frame_geometry.h"
#include "tests/display/display_fixture.h"

using namespace display;

namespace {

using Frame = FlatStore;

// A slice-family view (index 8) on 12 rows, 6 cables and 4 layers gives steps 540, 180 and 290,
// with the corner at (11100, 2700).
TEST_F(Frame, SliceFamilyCornerFromTheSteps) {
    grid(12, 6, 4);
    d.ViewIndex = 8;
    d.DisplayMode = kModeText;
    DrawViewFrame(s, d);
    EXPECT_EQ(d.RowStep, 540);
    EXPECT_EQ(d.ColStep, 180);
    EXPECT_EQ(d.LayerStep, 290);
    EXPECT_EQ(d.FrameCornerX, 11100);
    EXPECT_EQ(d.FrameCornerY, 2700);
    // Edge 8 drops from the corner by L·H.
    EXPECT_EQ(d.scene.lines[8].from, QPointF(11100, 2700));
    // With 4 layers and LayerStep 290 the drop is 1160, so edge 8 ends at y 3860.
    EXPECT_EQ(d.scene.lines[8].to, QPointF(11100, 2700 + 4 * 290));
}

TEST_F(Frame, StepsByFamilyDisplayAndGrid) {
    struct Case {
        int view, mode, rows, cols;
        double p, q;
        int h;
    };
    // Each row gives the view, the mode, the rows and the cables, then the expected RowStep,
    // ColStep and LayerStep; the layer count stays at 4. The first two rows differ only in the row
    // count, and 4 rows give RowStep 610 where 6 give 600.
    const Case cases[] = {
        {3, 1, 4, 7, 610, 380, 340},  // the row rule wins over C = 7
        {3, 1, 6, 7, 600, 380, 340},  {16, 3, 6, 3, 570, 450, 340}, {4, 2, 6, 6, 470, 280, 290},
        {9, 2, 5, 4, 420, 230, 240},  {14, 1, 5, 8, 120, 560, 290}, {17, 1, 5, 6, 120, 540, 290},
        {14, 2, 5, 7, 120, 340, 240}, {17, 2, 5, 5, 120, 350, 240},
    };
    // The view, mode and grid are streamed into each failure message, so a failing row can be told
    // from the others.
    for (const Case& c : cases) {
        grid(c.rows, c.cols, 4);
        d.ViewIndex = static_cast<std::int16_t>(c.view);
        d.DisplayMode = static_cast<std::int16_t>(c.mode);
        DrawViewFrame(s, d);
        EXPECT_EQ(d.RowStep, c.p) << c.view << "/" << c.mode << " " << c.rows << "x" << c.cols;
        EXPECT_EQ(d.ColStep, c.q) << c.view << "/" << c.mode << " " << c.rows << "x" << c.cols;
        EXPECT_EQ(d.LayerStep, c.h) << c.view << "/" << c.mode;
    }
}

TEST_F(Frame, InnerLinesAreDashedAndTheArrayGrowsOnDemand) {
    grid(4, 20, 4);
    d.ViewIndex = 12;
    d.DisplayMode = kModeText;
    DrawViewFrame(s, d);
    // 27 is 9 outer edges plus 18 dashed inner lines, one for each of the C − 2 = 18 inner cables
    // of a 20-cable grid.
    EXPECT_EQ(visibleLines(), 27);
    EXPECT_FALSE(d.scene.lines[0].visible);  // Liner(0) is never used
    for (int i = 1; i <= 9; ++i) EXPECT_FALSE(d.scene.lines[i].dashed) << i;
    for (int i = 10; i <= 27; ++i) EXPECT_TRUE(d.scene.lines[i].dashed) << i;
    // The first inner line stands at the back-most inner cable: j = C - 2.
    EXPECT_EQ(d.scene.lines[10].from, QPointF(5520 + 4 * 560 - 18 * 180, 1800 + 18 * 180));
    // Clearing keeps all 28 slots (indices 0 to 27) and resets their dashed flag, so a later draw
    // can reuse them.
    d.scene.clear();
    EXPECT_EQ(d.scene.lines.size(), 28u);  // hidden, not destroyed
    EXPECT_EQ(visibleLines(), 0);
    EXPECT_FALSE(d.scene.lines[12].dashed);
}

TEST_F(Frame, LayerInnerLinesRunAtEachLayerAndOneLayerIsFlat) {
    grid(3, 4, 4);
    d.ViewIndex = 3;
    d.DisplayMode = kModeText;
    DrawViewFrame(s, d);
    EXPECT_EQ(visibleLines(), 13);  // 9 + 2 × (4 − 2)
    // frameBox is rebuilt with the steps this grid gives (610, 400, 340) so the inner layer lines
    // can be checked against its points shifted down by 2 × 340 = 680.
    const FrameBox box = frameBox(core::Family::Layer, {610, 400, 340}, 3, 4, 4);
    EXPECT_EQ(d.scene.lines[11].from, box.a1 + QPointF(0, 2 * 340));  // layer 3, front face
    EXPECT_EQ(d.scene.lines[13].to, box.b + QPointF(0, 2 * 340));     // layer 3, side face

    // With a single layer the frame has no inner layer lines and its vertical edges shrink to
    // points.
    grid(3, 4, 1);
    d.scene.clear();
    DrawViewFrame(s, d);
    EXPECT_EQ(visibleLines(), 9);
    EXPECT_EQ(d.scene.lines[7].from, d.scene.lines[7].to);  // h = 0: no height
}

// The side family (view 14) on 5 rows and 10 cables places B at 8520 − 5100 = 3420. The corner
// then moves 4 × 120 = 480 right and down, to (3900, 1380), and the dashed lines number R − 2 = 3.
TEST_F(Frame, SideFamilyGrowsLeftFromItsReference) {
    grid(5, 10, 3);
    d.ViewIndex = 14;
    d.DisplayMode = kModeText;
    DrawViewFrame(s, d);
    EXPECT_EQ(d.scene.lines[2].to, QPointF(8520 - 10 * 510, 900));  // B
    EXPECT_EQ(d.FrameCornerX, 8520 - 10 * 510 + 4 * 120);
    EXPECT_EQ(d.FrameCornerY, 900 + 4 * 120);
    EXPECT_EQ(visibleLines(), 12);  // 9 + (R − 2)
}

// The first draw sets the corner and the steps. A silo store (CurHouseKind 1) and display mode 0
// each return without touching them and without showing a line.
TEST_F(Frame, SiloAndUnknownDisplayLeaveEverythingAsItWas) {
    grid(12, 6, 4);
    d.ViewIndex = 8;
    d.DisplayMode = kModeText;
    DrawViewFrame(s, d);
    d.scene.clear();
    s.CurHouseKind = 1;
    d.ViewIndex = 3;
    DrawViewFrame(s, d);
    EXPECT_EQ(d.FrameCornerX, 11100);
    EXPECT_EQ(visibleLines(), 0);
    s.CurHouseKind = 0;
    d.DisplayMode = 0;
    DrawViewFrame(s, d);
    EXPECT_EQ(d.RowStep, 540);
    EXPECT_EQ(visibleLines(), 0);
}

}  // namespace
