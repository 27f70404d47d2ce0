// The comparison's windows: accessors by window slot and their registration
// with the program (the picker from the main window's 数据对比, its
// comparison button and the silo display, the difference window, and PrintWC
// in the silo display's hooks).
#pragma once

#include "compare/windows/Formdbxz.h"
#include "compare/windows/Formxsdb.h"
#include "core/windows/window_slot.h"

namespace compare::forms {
ORVA_WINDOW_ACCESSORS(::compare::Formdbxz, Formdbxz)
ORVA_WINDOW_ACCESSORS(::compare::Formxsdb, Formxsdb)
}  // namespace compare::forms

namespace compare {
void registerCompareWindows();
}
