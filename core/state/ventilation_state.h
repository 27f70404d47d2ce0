// Shared state, section "Ventilation (indexed by storehouse number from 1)".
#pragma once

#include <array>
#include <cstdint>

#include "core/state/growing_array.h"

namespace core {

// Fan switches of one storehouse: index 1 to 8 (0 unused).
using FanSwitches = std::array<std::uint8_t, 9>;

struct VentilationState {
    std::int16_t VentCommand = 0;
    GrowingArray<FanSwitches> FanStates{1, 50};
    GrowingArray<std::int16_t> Ventilating{1, 50};
    GrowingArray<std::int16_t> VentRequested{1, 50};
};

}  // namespace core
