// The frame of the difference views against the window's numbers: origins,
// steps, corners, the lines shown per family and the buttons' pressed looks.
#include <gtest/gtest.h>

#include "compare/views/diff_frame.h"

namespace {

using compare::DiffViewState;

// Only the grid size is set. The frame tests draw lines and never read the differences.
struct Frame : ::testing::Test {
    core::SharedState s;
    DiffViewState v;

    void grid(int rows, int cols, int layers) {
        s.RowCount = rows;
        s.ColCount = cols;
        s.LayerCount = static_cast<std::uint8_t>(layers);
    }
    // ClearDiffView runs before each draw. Lines loaded earlier stay in scene.lines, as the
    // extra-lines test below shows.
    void draw(int code) {
        compare::ClearDiffView(v);
        v.ViewCode = static_cast<std::int16_t>(code);
        compare::DrawDiffFrame(s, v);
    }
    const display::SceneLine& line(int i) { return v.scene.lines.at(static_cast<size_t>(i)); }
    int visibleLines() {
        int n = 0;
        for (const auto& l : v.scene.lines) n += l.visible;
        return n;
    }
};

TEST_F(Frame, SliceViewOfTenBySixByFour) {
    grid(10, 6, 4);
    draw(8);
    EXPECT_EQ(v.RowStep, 540);
    EXPECT_EQ(v.ColStep, 180);
    EXPECT_EQ(v.LayerStep, 290);
    const QPointF A(5520, 1800), B(10920, 1800), D(4620, 2700), C(10020, 2700), E(4620, 3860),
        F(10020, 3860), G(10920, 2960);
    const std::pair<QPointF, QPointF> edges[] = {{A, D}, {A, B}, {C, D}, {B, C}, {E, F},
                                                 {F, G}, {D, E}, {C, F}, {B, G}};
    for (int i = 1; i <= 9; ++i) {
        EXPECT_EQ(line(i).from, edges[i - 1].first) << "Liner " << i;
        EXPECT_EQ(line(i).to, edges[i - 1].second) << "Liner " << i;
        EXPECT_FALSE(line(i).dashed) << i;
    }
    EXPECT_EQ(visibleLines(), 13);
    for (int i = 10; i <= 13; ++i) EXPECT_TRUE(line(i).dashed && line(i).visible) << i;
    // Liner(10): the inner column nearest the back, (B.x − 720, B.y + 720).
    EXPECT_EQ(line(10).from, QPointF(10200, 2520));
    EXPECT_FALSE(line(0).visible);
    EXPECT_EQ(v.FrameCornerX, 10020);
    EXPECT_EQ(v.FrameCornerY, 2700);
}

TEST_F(Frame, LayerViewOfTenBySixByFour) {
    grid(10, 6, 4);
    draw(3);
    EXPECT_EQ(v.RowStep, 570);
    EXPECT_EQ(v.ColStep, 395);
    EXPECT_EQ(v.LayerStep, 340);
    EXPECT_EQ(line(3).from, QPointF(9640, 3775));  // C
    EXPECT_EQ(line(3).to, QPointF(3940, 3775));    // D
    EXPECT_EQ(line(7).to.y() - line(7).from.y(), 1020);
    EXPECT_EQ(visibleLines(), 13);
    // Two level lines on the front face, two on the side face.
    EXPECT_EQ(line(10).from, QPointF(3940, 4115));
    EXPECT_EQ(line(11).to, QPointF(9640, 4455));
    EXPECT_EQ(line(12).from, QPointF(9640, 4115));
    EXPECT_EQ(line(12).to, QPointF(11220, 2140));
    EXPECT_EQ(v.FrameCornerX, 9640);
    EXPECT_EQ(v.FrameCornerY, 3775);
}

// Both rows and columns choose the steps. The side view, code 14, always gives a RowStep of 120 in
// these cases.
TEST_F(Frame, StepsByGridSize) {
    const struct {
        int rows, cols, code;
        double rowStep, colStep;
    } cases[] = {
        {3, 6, 3, 610, 395},  {4, 7, 3, 610, 380},  {5, 7, 3, 600, 380}, {5, 2, 3, 570, 500},
        {5, 9, 3, 570, 330},  {5, 6, 8, 540, 180},  {5, 5, 8, 560, 180}, {5, 4, 14, 120, 540},
        {5, 8, 14, 120, 560}, {5, 5, 14, 120, 510},
    };
    for (const auto& c : cases) {
        grid(c.rows, c.cols, 4);
        draw(c.code);
        EXPECT_EQ(v.RowStep, c.rowStep) << c.rows << "x" << c.cols << " view " << c.code;
        EXPECT_EQ(v.ColStep, c.colStep) << c.rows << "x" << c.cols << " view " << c.code;
    }
}

// In every case the first `shown` lines are visible and all the others are hidden.
TEST_F(Frame, SmallGridsShowFewerLines) {
    const struct {
        const char* what;
        int rows, cols, layers, code, shown;
    } cases[] = {
        {"one column, slice", 5, 1, 4, 8, 8},
        {"two layers, layer view", 5, 4, 2, 3, 9},
        {"one layer, layer view", 5, 4, 1, 3, 7},
        {"one row, side", 1, 4, 4, 14, 8},
    };
    for (const auto& c : cases) {
        grid(c.rows, c.cols, c.layers);
        draw(c.code);
        EXPECT_EQ(visibleLines(), c.shown) << c.what;
        for (int i = 1; i <= c.shown; ++i) EXPECT_TRUE(line(i).visible) << c.what << " " << i;
    }
    // The one-column slice still gives Liner(9) its place.
    grid(5, 1, 4);
    draw(8);
    EXPECT_EQ(line(9).from, line(4).from);
    EXPECT_FALSE(line(9).visible);
    // One layer: a flat box.
    grid(5, 4, 1);
    draw(3);
    EXPECT_EQ(line(7).from, line(7).to);
}

TEST_F(Frame, ExtraLinesAreLoadedOnFirstUseAndStay) {
    grid(12, 6, 4);
    draw(14);
    EXPECT_EQ(visibleLines(), 19);
    ASSERT_GE(v.scene.lines.size(), 20u);
    EXPECT_TRUE(line(18).visible && line(19).visible && line(19).dashed);
    grid(5, 6, 4);
    draw(14);
    EXPECT_GE(v.scene.lines.size(), 20u);
    EXPECT_FALSE(line(18).visible);
    EXPECT_FALSE(line(19).dashed);
    EXPECT_EQ(visibleLines(), 12);
}

// buttonDown[3] is set by hand. Marking the pressed view again keeps it, and marking 9 moves the
// pressed look from 3 to 9.
TEST(ViewButtons, MarkKeepsTheShownButtonAndMovesThePressedLook) {
    DiffViewState v;
    v.buttonDown[3] = true;
    compare::MarkViewButton(3, v);  // the view on show: nothing changes
    EXPECT_TRUE(v.buttonDown[3]);
    v.PressedView = 3;
    compare::MarkViewButton(3, v);
    EXPECT_TRUE(v.buttonDown[3]);
    compare::MarkViewButton(9, v);
    EXPECT_FALSE(v.buttonDown[3]);
    EXPECT_TRUE(v.buttonDown[9]);
}

// Layer buttons count from code 3, so code 6 is the fourth layer and needs 4 layers. Slice buttons
// count from code 8, so code 11 needs 4 columns. Codes 14, 15 and 17 stay available even on a 1 ×
// 1 grid.
TEST(ViewButtons, LayerAndSliceButtonsBeyondTheGridAreDisabled) {
    const struct {
        int code, layers, cols;
        bool available;
    } cases[] = {
        {3, 3, 6, true},  {5, 3, 6, true},  {6, 3, 6, false}, {6, 4, 6, true},
        {15, 1, 1, true}, {8, 4, 1, true},  {9, 4, 1, false}, {11, 4, 3, false},
        {11, 4, 4, true}, {14, 1, 1, true}, {17, 1, 1, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(compare::viewButtonAvailable(c.code, c.layers, c.cols), c.available)
            << c.code << " " << c.layers << "x" << c.cols;
}

}  // namespace
