// The main window as the other subsystems' windows reach it: through its
// view, and only while it is loaded.
//
//     if (auto* m = core::windows::loadedMainWindow()) m->setHouseLabel(name);
#pragma once

#include "core/state/main_window_view.h"

namespace core::windows {

// nullptr while the main window is not loaded; asking never loads it.
MainWindowView* loadedMainWindow();

}  // namespace core::windows
