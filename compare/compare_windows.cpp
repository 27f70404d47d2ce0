#include "compare/compare_windows.h"

#include "compare/windows/print_wc.h"
#include "core/windows/comparison_print.h"
#include "core/windows/window_openers.h"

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
    });
    // The difference window shows the alarm window its load asked for once
    // it is up itself, so that the alarm window lies on top.
    core::windows::openers().registerWindow(WindowId::Formxsdb,
                                            {{},
                                             [] {
                                                 Formxsdb& w = forms::Formxsdb();
                                                 core::windows::showModelessWindow(w);
                                                 w.showPendingAlarm();
                                             },
                                             forms::unloadFormxsdb});
    core::windows::setPrintWC([] { PrintWC(); });
}

}  // namespace compare
