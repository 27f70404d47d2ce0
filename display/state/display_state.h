// The storehouse display's own state: the main window's view variables (all
// 0 when the main window loads) and the view area it draws into. The
// stepping cursors outlive a change of storehouse; the section choice keeps
// them inside the grid of whatever is shown.
#pragma once

#include <QColor>
#include <array>
#include <cstdint>
#include <functional>

#include "display/scene/view_scene.h"

namespace core {
struct SharedState;
}

namespace display {

struct DisplayState;

// What a view asks its caller to report.
enum class ViewResult {
    Drawn,
    Skipped,     // a silo, or a layer grid over 5 layers or 10 cables
    OutOfOrder,  // stopped at label 153, dot 151 or point 600; what was drawn stays
};

// The graphic (dot) views, installed by the part that draws them; until they
// are, the graphic display draws the frame alone and tu(2) stays disabled.
struct GraphicViews {
    using View = std::function<ViewResult(int index, core::SharedState&, DisplayState&)>;
    View layer, vertical, side;
    bool complete() const { return layer && vertical && side; }
};

// DisplayMode values.
inline constexpr std::int16_t kModeNone = 0;
inline constexpr std::int16_t kModeText = 1;
inline constexpr std::int16_t kModeGraphic = 2;
inline constexpr std::int16_t kModeAnalysis = 3;

// SectionKind values.
inline constexpr std::int16_t kKindSlice = 1;
inline constexpr std::int16_t kKindLayer = 2;
inline constexpr std::int16_t kKindSide = 3;

inline constexpr int kSectionSums = 16;
inline constexpr int kBlinkMs = 500;
inline constexpr int kSlowBlinkMs = 1000;

struct DisplayState {
    std::int16_t DisplayMode = 0;
    std::int16_t ViewIndex = 0;      // the view button being drawn
    std::int16_t LastViewIndex = 0;  // the section view last chosen (0 none)
    std::int16_t SectionKind = 0;

    // Stepping cursors beside the shared CurLayer.
    std::int16_t SliceCursor = 0;
    int SideCursor = 0;

    // Frame geometry (DrawViewFrame) and the origin of the labels drawn.
    double RowStep = 0, ColStep = 0;
    std::int16_t LayerStep = 0;
    double FrameCornerX = 0;
    std::int16_t FrameCornerY = 0;
    double GridOriginX = 0;
    std::int16_t GridOriginY = 0;

    // The section the graphic views drew (read by the hover readout).
    double GraphSlice = 0;
    std::int16_t GraphLayer = 0;
    double GraphRow = 0;

    // The point highlight of the last pick.
    std::int16_t PickedLabel = 0;
    QColor PickedLabelColour;

    std::array<std::int32_t, kSectionSums> SectionSums{};

    // Timer1's interval: 500 ms until a slice's statistics first found a
    // highest, 1000 ms from then on.
    int Timer1Interval = kBlinkMs;

    ViewScene scene;  // Picture1's labels, dots and lines
    GraphicViews graphicViews;
};

}  // namespace display
