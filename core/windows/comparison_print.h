// PrintWC, the comparison's print procedure, for the windows that print a
// comparison they show (the silo display in comparison mode). The
// comparison registers it when it is built into the program; until then
// PrintWC() does nothing and printWCAvailable() is false.
#pragma once

#include <functional>

namespace core::windows {

void setPrintWC(std::function<void()> printWC);
bool printWCAvailable();
void PrintWC();

}  // namespace core::windows
