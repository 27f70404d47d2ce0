// The graphic (dot) views of a flat storehouse's section: a vertical slice,
// a horizontal layer and a side. Each point gets a blank cell label that
// carries the mouse and an oval dot above it coloured by the reading. The
// three share one procedure; GraphicLayout holds what differs between them.
#pragma once

#include <QPointF>

#include "core/state/shared_state.h"
#include "display/state/display_state.h"

namespace display {

// Each moves its family's cursor for a stepping index, stores the section in
// GraphSlice, GraphLayer or GraphRow and sets GridOriginX/Y; the side view
// narrows ColStep for 4 and 8 cables until the next frame. Dots and labels
// 1..N of the scene; past dot 151 or point 600 the view stops (OutOfOrder)
// and what it drew stays.
ViewResult DrawVerticalGraphic(int index, core::SharedState& s, DisplayState& d);
ViewResult DrawLayerGraphic(int index, core::SharedState& s, DisplayState& d);
ViewResult DrawSideGraphic(int index, core::SharedState& s, DisplayState& d);

// Hands the three views to the dispatcher (this enables tu(2)).
void installGraphicViews(DisplayState& d);

}  // namespace display
