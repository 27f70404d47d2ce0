/*
 * Clears the difference scene, lays out the frame of the current view family and keeps the view
 * buttons' pressed state. DrawDiffFrame stores the steps and the frame corner that the Show
 * functions of diff_cells read, so it must run after ViewCode is set and before any cells are
 * placed.
 */
#include "compare/views/diff_frame.h"

#include "common/common.h"
#include "core/stats/section_choice.h"
#include "display/sections/frame_geometry.h"
#include "display/state/display_state.h"

namespace compare {

void ClearDiffView(DiffViewState& v) {
    v.scene.clear();
    // After clearing, every label's background is red; cells later replace it with their own
    // colour.
    for (display::SceneLabel& l : v.scene.labels) l.back = display::colours::kRed;
}

void DrawDiffFrame(const core::SharedState& s, DiffViewState& v) {
    const core::Family family = core::familyOf(v.ViewCode);
    const int R = s.RowCount, C = s.ColCount, L = s.LayerCount;
    const auto steps = display::frameSteps(family, display::kModeText, R, C);
    // Without steps for this grid the earlier steps and corner stay unchanged.
    if (!steps) return;
    v.RowStep = steps->rowStep;
    v.ColStep = steps->colStep;
    v.LayerStep = static_cast<std::int16_t>(steps->layerStep);
    // Nine edges and the inner lines; a grid of one column, row or layer
    // shows fewer lines than the edges it gives coordinates.
    const int shown = family == core::Family::Layer   ? 2 * L + 5
                      : family == core::Family::Slice ? C + 7
                                                      : R + 7;
    const display::FrameBox box = display::placeFrameLines(v.scene, family, *steps, R, C, L, shown);
    v.FrameCornerX = box.b1.x();
    // The corner's y is rounded half to even into the 16-bit field; x is kept as is.
    v.FrameCornerY = static_cast<std::int16_t>(common::roundHalfEven(box.b1.y()));
}

void MarkViewButton(int code, DiffViewState& v) {
    if (code == v.PressedView) return;
    for (int i = kFirstViewButton; i <= kLastViewButton; ++i)
        if (i != 7) v.buttonDown[static_cast<size_t>(i)] = false;
    if (code >= kFirstViewButton && code <= kLastViewButton)
        v.buttonDown[static_cast<size_t>(code)] = true;
}

bool viewButtonAvailable(int code, int layerCount, int colCount) {
    // Codes 3..6 stand for layers 0..3, so code 5 needs at least three layers. Codes 8..11 map to
    // columns the same way.
    if (code >= 3 && code <= 6) return code - 3 < layerCount;
    if (code >= 8 && code <= 11) return code - 8 < colCount;
    return true;
}

}  // namespace compare
