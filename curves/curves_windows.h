// The windows of the curves and trend analysis subsystem. Touching a window
// through its accessor loads it when it is not loaded; unloading destroys it.
#pragma once

#include "core/windows/window_slot.h"

namespace curves {
class SJfx;

namespace forms {
ORVA_WINDOW_ACCESSORS(::curves::SJfx, SJfx)
}  // namespace forms

// Registers the subsystem's windows with the openers.
void registerCurvesWindows();

}  // namespace curves
