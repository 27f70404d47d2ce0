// The frame of the difference views: clearing the view area, the oblique box
// of the view family with its steps and frame corner (the storehouse
// display's box, in its text-view measures), and the pressed look of the
// view buttons.
#pragma once

#include "compare/views/diff_view_state.h"
#include "core/state/shared_state.h"

namespace compare {

// ClearDiffView: every line hidden, solid, one pixel wide; every cell hidden
// on red (255, 0, 0) in black 9-point 宋体, not bold, centred.
void ClearDiffView(DiffViewState& v);

// DrawDiffFrame: for ViewCode's family, RowStep, ColStep, LayerStep, the
// frame corner C and the lines Liner(1..n) (loaded on first use, kept).
void DrawDiffFrame(const core::SharedState& s, DiffViewState& v);

// MarkViewButton: nothing when `code` is already pressed; otherwise every
// pressed button of 3..17 (but 7) is released and `code` pressed.
void MarkViewButton(int code, DiffViewState& v);

// A fixed layer or slice button the storehouse has no layer or slice for is
// disabled; every other view button is available.
bool viewButtonAvailable(int code, int layerCount, int colCount);

}  // namespace compare
