// The storehouse display's windows: the chooser kuxz (registered with the
// window openers) and the display inside the main window.
#pragma once

#include "core/windows/Form1.h"
#include "display/windows/StorehouseDisplay.h"
#include "display/windows/kuxz.h"

namespace display {

namespace forms {
kuxz& kuxzWindow();
bool kuxzLoaded();
void unloadkuxz();
}  // namespace forms

// Registers kuxz; called once from main().
void registerDisplayWindows();
// The display inside this main window (the main window's StorehouseView).
std::shared_ptr<StorehouseDisplay> installStorehouseDisplay(core::windows::Form1& form);

}  // namespace display
