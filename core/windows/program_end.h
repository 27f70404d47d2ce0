// How the program ends (the splash's failed start-up, the main window's
// unload): by default the station's stop begins (platform/stop_begun.h) and
// the application's event loop is left with the code.
#pragma once

#include <functional>

namespace core::windows {

void endProgram(int code);
// Tests: what endProgram does instead; an empty function restores the default.
void setProgramEnd(std::function<void(int)> f);

}  // namespace core::windows
