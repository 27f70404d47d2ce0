// The three text views of a flat storehouse's section: a horizontal layer,
// a vertical slice (one cable position of every row) and a side (one cable
// row). Each writes one point label per point into the scene: its reading,
// or the analysis verdict, on a background coloured by the reading.
#pragma once

#include <QString>

#include "core/state/shared_state.h"
#include "display/state/display_state.h"

namespace display {

inline const QString kOutOfOrderText = QStringLiteral("顺序有误");

// Each moves its family's cursor for a stepping index (CurLayer,
// SliceCursor, SideCursor) and sets GridOriginX/Y; the layer view also
// overrides ColStep for 2, 3, 4 and 8 cables. Labels 1..N of the scene.
ViewResult ShowLayerText(int index, core::SharedState& s, DisplayState& d);
ViewResult ShowVerticalText(int index, core::SharedState& s, DisplayState& d);
ViewResult ShowSideText(int index, core::SharedState& s, DisplayState& d);

}  // namespace display
