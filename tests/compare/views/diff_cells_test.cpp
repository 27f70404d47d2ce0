// The cells of the three view families against the window's numbers: places
// and sizes, the points they show, the step cursors, the difference texts and
// colours, and grids beyond the design's 153 cells and 601 points.
#include <gtest/gtest.h>

#include "compare/views/diff_cells.h"
#include "compare/views/diff_dispatch.h"
#include "compare/views/diff_frame.h"
#include "display/scene/view_scene.h"

namespace {

using compare::DiffViewState;
namespace colours = display::colours;

struct Cells : ::testing::Test {
    core::SharedState s;
    compare::CompareState c;
    DiffViewState v;

    void SetUp() override { grid(10, 6, 4); }
    // DiffTemps(i) = i, so a cell's caption names its point.
    void grid(int rows, int cols, int layers) {
        s.RowCount = rows;
        s.ColCount = cols;
        s.LayerCount = static_cast<std::uint8_t>(layers);
        s.DiffTemps.resize(601);
        for (int i = 0; i < 601; ++i)
            s.DiffTemps[static_cast<size_t>(i)] = static_cast<std::int16_t>(i);
    }
    void show(int code) { compare::diffViewClick(code, s, c, v); }
    const display::SceneLabel& cell(int n) { return v.scene.labels.at(static_cast<size_t>(n)); }
    int pointOf(int n) { return qRound(cell(n).caption.toDouble() * 10); }
    int visibleCells() {
        int k = 0;
        for (const auto& l : v.scene.labels) k += l.visible;
        return k;
    }
};

TEST_F(Cells, LayerOneOfTenBySixByFour) {
    show(3);
    EXPECT_EQ(v.CellOriginX, 9140);
    EXPECT_EQ(v.CellOriginY, 3477);
    EXPECT_NEAR(cell(0).width, 500, 1e-9);
    EXPECT_FALSE(cell(0).visible);
    const struct {
        int n;
        double left, top;
        int point;
    } cases[] = {{1, 9140, 3477, 0}, {2, 9403.2, 3148, 4}, {7, 8592.5, 3512, 24}};
    for (const auto& k : cases) {
        EXPECT_NEAR(cell(k.n).left, k.left, 1e-9) << k.n;
        EXPECT_NEAR(cell(k.n).top, k.top, 1e-9) << k.n;
        EXPECT_EQ(pointOf(k.n), k.point) << k.n;
    }
    EXPECT_NEAR(cell(1).width, 508.93, 0.01);
    EXPECT_NEAR(cell(60).height, 272.41, 0.01);
    EXPECT_EQ(visibleCells(), 60);
}

TEST_F(Cells, LayerThreeIsDrawnLowerAndShowsItsPoints) {
    show(5);
    EXPECT_NEAR(cell(1).top, 3477 + 680, 1e-9);
    EXPECT_NEAR(cell(7).top, 3512 + 680, 1e-9);
    EXPECT_EQ(pointOf(1), 2);
}

TEST_F(Cells, NarrowGridsTakeTheirOwnColumnSteps) {
    grid(5, 2, 4);
    show(3);
    EXPECT_NEAR(cell(0).height, 335 / 1.5, 1e-9);  // prototype from 335
    // Stagger 20: row 2 lies 20 lower than row 1.
    EXPECT_NEAR(cell(3).top - cell(1).top, 20, 1e-9);
    EXPECT_NEAR(cell(1).height, 335 / 1.75, 1e-9);
    grid(5, 3, 4);
    show(3);
    EXPECT_NEAR(cell(0).height, 350 / 1.5, 1e-9);  // prototype from 350
    // Column shift from 390: q = round((3 × 390 − 1.5 × 233) / 3) = 274.
    EXPECT_NEAR(cell(1).top - cell(2).top, 274, 1e-9);
    EXPECT_NEAR(cell(1).height, 390 / 1.6, 1e-9);
}

TEST_F(Cells, SliceOneAndThreeOfTenBySixByFour) {
    show(8);
    EXPECT_EQ(v.CellOriginX, 9520);
    EXPECT_EQ(v.CellOriginY, 2700);
    const struct {
        int n;
        double left, top;
        int point;
    } cases[] = {{1, 9520, 2700, 0}, {2, 9520, 2990, 1}, {5, 8980.5, 2700, 24}};
    for (const auto& k : cases) {
        EXPECT_NEAR(cell(k.n).left, k.left, 1e-9) << k.n;
        EXPECT_NEAR(cell(k.n).top, k.top, 1e-9) << k.n;
        EXPECT_EQ(pointOf(k.n), k.point) << k.n;
    }
    EXPECT_NEAR(cell(1).width, 514.29, 0.01);
    EXPECT_NEAR(cell(1).height, 235.77, 0.01);
    EXPECT_EQ(visibleCells(), 40);
    show(10);
    EXPECT_NEAR(cell(1).left, 9520 + 340, 1e-9);
    EXPECT_NEAR(cell(1).top, 2700 - 340, 1e-9);
    EXPECT_EQ(pointOf(1), 8);
}

TEST_F(Cells, SideRowsOfTenBySixByFour) {
    show(14);  // the first 侧面向左 since the start: row 0
    EXPECT_EQ(v.CellOriginX, 6360);
    EXPECT_EQ(v.CellOriginY, 1980);
    const struct {
        int n;
        double left, top;
        int point;
    } cases[] = {{1, 6360, 1980, 0}, {2, 6360, 2270, 1}, {5, 6900, 1980, 4}};
    for (const auto& k : cases) {
        EXPECT_NEAR(cell(k.n).left, k.left, 1e-9) << k.n;
        EXPECT_NEAR(cell(k.n).top, k.top, 1e-9) << k.n;
        EXPECT_EQ(pointOf(k.n), k.point) << k.n;
    }
    EXPECT_NEAR(cell(1).width, 509.43, 0.01);
    EXPECT_NEAR(cell(1).height, 241.67, 0.01);
    EXPECT_EQ(visibleCells(), 24);
    show(14);
    EXPECT_NEAR(cell(1).left, 6240, 1e-9);
    EXPECT_NEAR(cell(1).top, 1860, 1e-9);
    EXPECT_EQ(pointOf(1), 24);

    grid(10, 8, 4);
    show(14);
    EXPECT_NEAR(cell(1).width, 527.36, 0.01);
}

TEST_F(Cells, SideRightStartsAtTheBackRow) {
    show(17);
    EXPECT_NEAR(cell(1).left, 5280, 1e-9);
    EXPECT_NEAR(cell(1).top, 900, 1e-9);
    EXPECT_EQ(pointOf(1), 216);
    show(14);
    EXPECT_EQ(pointOf(1), 216);  // the change of direction shows row 9 once more
    show(14);
    EXPECT_EQ(pointOf(1), 0);
}

TEST_F(Cells, StepCursors) {
    // Layers (CurLayer, shared with the main window), four layers.
    const struct {
        int code, layer, cursor;
    } layers[] = {{15, 3, 3}, {16, 3, 4}, {16, 0, 1}, {4, 1, 1}, {16, 1, 2}};
    for (const auto& k : layers) {
        show(k.code);
        EXPECT_EQ(pointOf(1), k.layer) << k.code;
        EXPECT_EQ(s.CurLayer, k.cursor) << k.code;
    }
    // Slices of a six-column storehouse: 向后, 向后, 向前, 向前, 向前; a fixed
    // slice leaves the cursor where it was.
    const struct {
        int code, slice, cursor;
    } slices[] = {{13, 0, 1}, {13, 1, 2}, {12, 1, 1}, {12, 0, 0},
                  {12, 5, 5}, {9, 1, 5},  {13, 5, 6}};
    for (const auto& k : slices) {
        show(k.code);
        EXPECT_EQ(pointOf(1), k.slice * 4) << k.code;
        EXPECT_EQ(c.SliceCursor, k.cursor) << k.code;
    }
}

TEST_F(Cells, CursorsLeftAboveTheGridCountAsItsCount) {
    s.CurLayer = 9;  // left by a storehouse of more layers
    c.SliceCursor = 12;
    c.SideCursor = 20;
    show(15);
    EXPECT_EQ(pointOf(1), 3);
    show(12);
    EXPECT_EQ(pointOf(1), 5 * 4);
    show(17);
    EXPECT_EQ(pointOf(1), 9 * 24);
}

TEST_F(Cells, DifferenceTextsAndColours) {
    const struct {
        int v;
        const char* text;
        QColor layerBack, sliceBack;
    } cases[] = {
        {0, "0.0", colours::kYellow, colours::kYellow},
        {-5, "-0.5", colours::kGreen, colours::kGreen},
        {5, "0.5", colours::kRed, colours::kRed},
        {120, "12.0", colours::kRed, colours::kRed},
        {-12, "-1.2", colours::kGreen, colours::kGreen},
        {8, "0.8", colours::kRed, colours::kRed},
        {-300, "-30.0", colours::kGreen, colours::kGreen},
        {32767, "无效", colours::kWhite, colours::kYellow},
    };
    for (const auto& k : cases) {
        s.DiffTemps[0] = static_cast<std::int16_t>(k.v);
        show(3);
        EXPECT_EQ(cell(1).caption, QString::fromUtf8(k.text)) << k.v;
        EXPECT_EQ(cell(1).back, k.layerBack) << k.v;
        show(8);
        EXPECT_EQ(cell(1).back, k.sliceBack) << k.v;
        c.SideCursor = 0;
        show(14);
        EXPECT_EQ(cell(1).caption, QString::fromUtf8(k.text)) << k.v;
        EXPECT_EQ(cell(1).back, k.sliceBack) << k.v;
    }
}

TEST_F(Cells, CellsGrowWithTheGridAndPointsPastTheSetAreInvalid) {
    // A side of 16 cables by 10 layers: 160 cells; its row 3 reaches points
    // 480 to 639, of which 601 and up lie past the difference set.
    grid(4, 16, 10);
    c.SideCursor = 3;
    ASSERT_EQ(compare::diffViewClick(14, s, c, v), compare::ViewOutcome::Drawn);
    EXPECT_EQ(visibleCells(), 160);
    EXPECT_EQ(cell(121).caption, QStringLiteral("60.0"));  // point 600
    EXPECT_EQ(cell(122).caption, QStringLiteral("无效"));  // point 601
    EXPECT_EQ(cell(160).back, colours::kYellow);
    // A smaller view afterwards hides the extra cells.
    grid(10, 6, 4);
    show(3);
    EXPECT_EQ(visibleCells(), 60);
}

}  // namespace
