// The report layouts as the program uses them: one instance per layout,
// made at first use and kept for the run, and their registration with the
// main window together with the work-table builders.
//
//     reports::forms::layout(WindowId::DataRC3).show(true);
#pragma once

#include "core/windows/window_id.h"
#include "core/windows/window_slot.h"
#include "reports/windows/ReportLayout.h"

namespace reports {
class CWPrint;
class Form11;
struct Form11Variables;
class Form12;
class Form14;
}  // namespace reports

namespace reports::forms {

ORVA_WINDOW_ACCESSORS(::reports::CWPrint, CWPrint)
ORVA_WINDOW_ACCESSORS(::reports::Form11, Form11)
// The summary report is opened by the date window only, which sets its day here.
::core::windows::WindowSlot<::reports::Form11, ::reports::Form11Variables>& Form11Slot();
ORVA_WINDOW_ACCESSORS(::reports::Form12, Form12)
ORVA_WINDOW_ACCESSORS(::reports::Form14, Form14)

// The layout's instance (made on first use; resetShared() drops them all).
ReportLayout& layout(core::windows::WindowId id);
bool layoutLoaded(core::windows::WindowId id);

}  // namespace reports::forms

namespace reports {

// Registers DataRnew, DataRlen10/13/16 and DataRC3/4 (modal and modeless
// preview), the builders of the main window's single-storehouse reports,
// the print window CWPrint and the summary's date window Form12 (modal,
// loaded afresh at every showing) and the silo report Form14 (modeless;
// showing it while it is open rebuilds it).
void registerReportsWindows();

}  // namespace reports
