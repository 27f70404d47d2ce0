// The three families of difference views: every point of the chosen
// horizontal layer, vertical slice (one cable position of every row) or side
// (one cable row) as a cell on the box of DrawDiffFrame, with its difference
// text on red for a rise, green for a fall and yellow for no change.
#pragma once

#include <QColor>
#include <QString>

#include "compare/state/compare_state.h"
#include "compare/views/diff_view_state.h"
#include "core/state/shared_state.h"
#include "display/sections/reading_text.h"

namespace compare {

inline const QString kSideOrderText = QStringLiteral("顺序有误");

// A difference in tenths with one decimal and a digit before the point
// (-5 → "-0.5", 120 → "12.0", 0 → "0.0"); 32767 is "无效".
QString diffText(int v);
// A valid difference's background: the display's rule, the silo's too.
using display::diffColour;

// ShowLayerDiffs(code), code 3..6, 15, 16: cells 1..RowCount × ColCount;
// the layer cursor CurLayer moves for 15 and 16. Invalid cells are white.
void ShowLayerDiffs(int code, core::SharedState& s, DiffViewState& v);
// ShowSliceDiffs(code), code 8..13: cells 1..RowCount × LayerCount; the
// slice cursor moves for 12 and 13. Invalid cells are yellow.
void ShowSliceDiffs(int code, core::SharedState& s, CompareState& c, DiffViewState& v);
// ShowSideDiffs(code), code 14 or 17: cells 1..ColCount × LayerCount; the
// side cursor moves. Invalid cells are yellow. False when drawing failed
// (the caller shows kSideOrderText); the cells drawn so far stay.
bool ShowSideDiffs(int code, core::SharedState& s, CompareState& c, DiffViewState& v);

}  // namespace compare
