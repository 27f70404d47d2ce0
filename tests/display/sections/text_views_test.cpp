/*
 * Tests the three text views (layer, slice and side) through a show() helper. It clears the scene,
 * sets the mode and the index, draws the frame and then calls the view that core::familyOf picks.
 * Each view places numbered labels from the steps and the corner the frame left in d. It returns
 * Drawn, Skipped or OutOfOrder, and it may move the layer, slice or side cursor.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "display/sections/frame_geometry.h"
#include "display/sections/text_views.h"
#include "tests/display/display_fixture.h"

using namespace display;

namespace {

struct TextViews : FlatStore {
    // The dispatcher's order: frame first, then the view.
    ViewResult show(int index, int mode = kModeText) {
        // Clearing first makes visibleLabels() count only what this call drew.
        d.scene.clear();
        d.DisplayMode = static_cast<std::int16_t>(mode);
        d.ViewIndex = static_cast<std::int16_t>(index);
        DrawViewFrame(s, d);
        // Any index outside the layer and slice families goes to the side view.
        switch (core::familyOf(index)) {
            case core::Family::Layer:
                return ShowLayerText(index, s, d);
            case core::Family::Slice:
                return ShowVerticalText(index, s, d);
            default:
                return ShowSideText(index, s, d);
        }
    }
};

// The layer view writes fractions with a leading zero (0.5, −0.5) and the side view without it.
// Both write 0 as 0.0 and 250 as 25.0.
TEST_F(TextViews, NumberFormsOfTheLayerAndTheOtherViews) {
    grid(1, 4, 1);  // one row of four cables, one layer
    const int readings[] = {5, -5, 0, 250};
    for (int c = 0; c < 4; ++c) put(0, c, 0, readings[c]);
    show(3);
    EXPECT_EQ((QStringList{caption(1), caption(2), caption(3), caption(4)}),
              (QStringList{"0.5", "-0.5", "0.0", "25.0"}));
    show(14);  // the side view: cable i is label i
    EXPECT_EQ((QStringList{caption(1), caption(2), caption(3), caption(4)}),
              (QStringList{".5", "-.5", "0.0", "25.0"}));
}

// With substitution on, readings above 600 after the first take the caption before them, as does
// the reading of 1 at label 5. The reading of 600 is kept. A label's colour still follows its own
// reading, so 620 is red and 1 is green.
TEST_F(TextViews, MaskingReplacesImplausibleReadingsByThePreviousLabel) {
    grid(1, 1, 8);  // one cable of 8 layers: the slice view, label k = layer k
    const int readings[] = {601, 235, 601, 600, 1, -1, 2, 620};
    for (int l = 0; l < 8; ++l) put(0, 0, l, readings[l]);
    s.LowPoint = 20;
    s.HighPoint = 30;
    s.TextColour = 0;
    s.SubstituteHighReadings = 1;
    show(8);
    const QStringList shown{caption(1), caption(2), caption(3), caption(4),
                            caption(5), caption(6), caption(7), caption(8)};
    EXPECT_EQ(shown, (QStringList{"60.1", "23.5", "23.5", "60.0", "60.0", "-.1", ".2", ".2"}));
    EXPECT_EQ(label(8).back, colours::kRed);  // coloured by its own reading
    EXPECT_EQ(label(5).back, colours::kGreen);

    s.SubstituteHighReadings = 0;
    show(8);
    EXPECT_EQ(caption(3), QStringLiteral("60.1"));
    EXPECT_EQ(caption(5), QStringLiteral(".1"));
}

TEST_F(TextViews, InvalidPointsAndVerdicts) {
    grid(1, 1, 3);
    put(0, 0, 0, 32767);
    put(0, 0, 1, 350);
    put(0, 0, 2, 349);
    s.AlarmStats[0] = 25;
    s.AlarmMargin = 10;
    s.AlarmLevel = 2;
    s.SubstituteHighReadings = 1;
    s.TextColour = 0;
    s.LowPoint = 20;
    s.HighPoint = 30;
    // 32767 shows 无效 on white in both modes. The checks after the loop see the analysis mode,
    // whose captions are verdicts: (25 + 10) × 10 = 350 gives 待查 on red.
    for (int mode : {kModeText, kModeAnalysis}) {
        show(8, mode);
        EXPECT_EQ(caption(1), QStringLiteral("无效"));
        EXPECT_EQ(label(1).back, colours::kWhite);
    }
    EXPECT_EQ(caption(2), QStringLiteral("待查"));
    EXPECT_EQ(caption(3), QStringLiteral("正常"));
    EXPECT_EQ(label(2).back, colours::kRed);
    s.AlarmLevel = 1;
    show(8, kModeAnalysis);
    EXPECT_EQ(caption(2), QStringLiteral("正常"));
}

TEST_F(TextViews, LayerViewLayoutAndItsSizeRefusal) {
    grid(2, 3, 4);
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c) put(r, c, 1, 200 + 10 * r + c);
    ASSERT_EQ(show(4), ViewResult::Drawn);
    // ColStep 350 for the template, 390 for the depth step and the heights.
    EXPECT_DOUBLE_EQ(label(0).height, 350 / 1.5);
    EXPECT_DOUBLE_EQ(d.ColStep, 390);
    EXPECT_DOUBLE_EQ(label(1).height, 390 / 1.6);
    const double tw = d.RowStep / 1.14;
    const int th = 233;  // 350 / 1.5 rounded
    EXPECT_DOUBLE_EQ(d.GridOriginX, d.FrameCornerX - tw);
    EXPECT_EQ(d.GridOriginY, d.FrameCornerY - th - 35);
    // (3 × 390 − 1.5 × 233) / 3 = 273.5, which std::nearbyint rounds to the even 274 under the
    // default rounding mode.
    const int D = static_cast<int>(std::nearbyint((3 * 390 - 1.5 * th) / 3));
    // Label 5: row 2, cable 2 (point (1, 1, layer 1)); even rows stand e lower.
    EXPECT_EQ(caption(5), QStringLiteral("21.1"));
    EXPECT_DOUBLE_EQ(label(5).top, d.GridOriginY + 1 * d.LayerStep - D + 35);
    // One label for each of the 2 × 3 points of the shown layer.
    EXPECT_EQ(visibleLabels(), 6);

    // Six layers, or eleven cables, are more than the layer view draws. It returns Skipped with no
    // label shown.
    grid(2, 3, 6);
    EXPECT_EQ(show(3), ViewResult::Skipped);
    EXPECT_EQ(visibleLabels(), 0);
    grid(2, 11, 2);
    EXPECT_EQ(show(3), ViewResult::Skipped);
    EXPECT_EQ(visibleLabels(), 0);
}

// The views return OutOfOrder at the first point they cannot label. The labels already drawn stay
// visible: 153 of the slice's 160, and one on row 6 of the side.
TEST_F(TextViews, ViewsStopAtTheLastLabelAndKeepWhatTheyDrew) {
    grid(16, 1, 10);  // 160 points in one slice
    for (int i = 0; i < 160; ++i) s.PointTemps[static_cast<size_t>(i)] = 150;
    EXPECT_EQ(show(8), ViewResult::OutOfOrder);
    EXPECT_EQ(visibleLabels(), 153);
    grid(7, 10, 10);  // row 6 of a side reaches points beyond 600
    s.PointTemps.fill(150);
    d.SideCursor = 6;
    EXPECT_EQ(show(14), ViewResult::OutOfOrder);
    EXPECT_EQ(visibleLabels(), 1);  // point 600 drawn, 601 refused
}

// Views 16 and 15 step CurLayer up and down, 13 steps the slice cursor and 17 the side cursor. In
// a silo store view 16 returns Skipped, leaving CurLayer at 1 with no label drawn.
TEST_F(TextViews, StepsMoveTheCursorsAndSilosDrawNothing) {
    grid(3, 2, 4);
    show(16);
    show(16);
    EXPECT_EQ(s.CurLayer, 2);
    show(15);
    EXPECT_EQ(s.CurLayer, 1);
    show(13);
    EXPECT_EQ(d.SliceCursor, 1);
    show(17);
    EXPECT_EQ(d.SideCursor, 2);
    s.CurHouseKind = 1;
    EXPECT_EQ(show(16), ViewResult::Skipped);
    EXPECT_EQ(s.CurLayer, 1);
    EXPECT_EQ(visibleLabels(), 0);
}

}  // namespace
