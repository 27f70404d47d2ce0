// The oblique box every section view of a flat storehouse is drawn in: the
// drawing steps per cable row, cable and layer, the nine visible edges, the
// dashed inner lines and the front top corner the views lay out from.
#pragma once

#include <QPointF>
#include <optional>

#include "core/state/shared_state.h"
#include "core/stats/section_choice.h"
#include "display/state/display_state.h"

namespace display {

struct FrameSteps {
    double rowStep = 0, colStep = 0;
    int layerStep = 0;
};

// The steps of a view family in the text (1, 3) or graphic (2) display;
// nothing for another display or family.
std::optional<FrameSteps> frameSteps(core::Family family, int displayMode, int rows, int cols);

// The box's top corners A, B, A′, B′ and its height h (B′ is the frame corner).
struct FrameBox {
    QPointF a, b, a1, b1;
    double h = 0;
};
FrameBox frameBox(core::Family family, const FrameSteps& steps, int rows, int cols, int layers);

// The box's lines into `scene`: Liner(1..9) the edges, Liner(10..) the
// dashed inner lines (slice: inner cables, side: inner rows, layer: a level
// line per inner layer on the front and the side face). Liner(1..shown) are
// made visible; lines above keep their state even where they get
// coordinates. Returns the box.
FrameBox placeFrameLines(ViewScene& scene, core::Family family, const FrameSteps& steps, int rows,
                         int cols, int layers, int shown);

// DrawViewFrame: for a flat storehouse, the steps and frame corner into `d`
// and the lines Liner(1..N) into its scene, by ViewIndex and DisplayMode.
// A silo, an unknown family or display leaves everything as it was.
void DrawViewFrame(const core::SharedState& s, DisplayState& d);

}  // namespace display
