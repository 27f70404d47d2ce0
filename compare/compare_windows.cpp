#include "compare/compare_windows.h"

#include "compare/windows/PrintWC.h"
#include "core/state/shared_state.h"
#include "core/windows/window_openers.h"
#include "display/silo/silo_hooks.h"

namespace compare {

namespace forms {
ORVA_WINDOW_SLOT(::compare::Formdbxz, Formdbxz)
ORVA_WINDOW_SLOT(::compare::Formxsdb, Formxsdb)
}  // namespace forms

void registerCompareWindows() {
    using core::windows::Opens;
    using core::windows::WindowId;
    core::windows::registerWindows({
        {WindowId::Formdbxz, Opens::Both, []() -> QWidget& { return forms::Formdbxz(); },
         forms::unloadFormdbxz},
        // The difference window shows the alarm window its load asked for once
        // it is up itself, so that the alarm window lies on top.
        {WindowId::Formxsdb,
         Opens::Modeless,
         []() -> QWidget& { return forms::Formxsdb(); },
         forms::unloadFormxsdb,
         false,
         {},
         [] {
             Formxsdb& w = forms::Formxsdb();
             core::windows::showModelessWindow(w);
             w.showPendingAlarm();
         }},
    });
    // The silo display prints the comparison it shows through PrintWC.
    core::shared().section<display::silo::SiloHooks>().PrintWC = [] { PrintWC(); };
}

}  // namespace compare
