// The difference window's procedures without its widgets: the load steps
// that prepare the grid and the first view, and tu_Click's choice of view.
#pragma once

#include "compare/state/compare_state.h"
#include "compare/views/diff_view_state.h"
#include "core/state/shared_state.h"

namespace compare {

enum class ViewOutcome { Drawn, SideOutOfOrder };

// tu_Click(Index): MarkViewButton, then by family ClearDiffView, ViewCode,
// DrawDiffFrame and the view (a layer view first writes the layer's figures
// of PointTemps into the main window's cws(0..2)); PressedView = Index.
ViewOutcome diffViewClick(int index, core::SharedState& s, CompareState& c, DiffViewState& v);

// The load's steps 3 to 9: grid and orientation of CurHouseName, view 3 with
// tu(3) pressed, the layer figures and the alarm level of PointTemps (the
// second measurement), the grid again by CurHouseNo. True when the alarm
// window is to be shown (level 2, manual alarm off). Throws db::DbError.
bool diffWindowLoad(core::SharedState& s, CompareState& c, DiffViewState& v);

}  // namespace compare
