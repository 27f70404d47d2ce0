// Small pieces the station's command-line generators share.
#pragma once

#include <functional>

namespace demo {

// Drawing text needs a platform plugin; without a display, or with one that
// cannot be reached, the tools draw offscreen. Call before the application
// object is made.
void useOffscreenWithoutDisplay();

// Runs `work`; an exception becomes the line "name: message" on stderr
// (toolcli::tell) and exit code 1.
int runTool(const char* name, const std::function<void()>& work);

}  // namespace demo
