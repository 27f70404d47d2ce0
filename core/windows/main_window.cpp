/*
 * Returns the main window's view only while its form is loaded, never loading it.
 */
#include "core/windows/main_window.h"

#include "core/core_windows.h"
#include "core/mainwin/Form1.h"

namespace core::windows {

MainWindowView* loadedMainWindow() {
    return core::forms::Form1Loaded() ? &core::forms::Form1() : nullptr;
}

}  // namespace core::windows
