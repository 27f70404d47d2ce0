// The difference window's form variables: the view being drawn and the one
// whose button shows pressed, the view buttons' pressed looks, the frame
// geometry of the view, the anchor of its cells and the view area itself
// (cells wdtable(0..), frame lines Liner(0..)).
#pragma once

#include <array>
#include <cstdint>

#include "display/scene/view_scene.h"

namespace compare {

inline constexpr int kFirstViewButton = 3;
inline constexpr int kLastViewButton = 17;

struct DiffViewState {
    std::int16_t ViewCode = 3;
    std::int16_t PressedView = 3;
    // tu(i) shows its pressed picture; the window has buttons 3..6 and 8..17.
    std::array<bool, kLastViewButton + 1> buttonDown{};

    double RowStep = 0, ColStep = 0;
    std::int16_t LayerStep = 0;
    double FrameCornerX = 0;
    std::int16_t FrameCornerY = 0;
    double CellOriginX = 0;
    std::int16_t CellOriginY = 0;

    display::ViewScene scene;
};

}  // namespace compare
