// The report layouts as the program uses them: one instance per layout,
// made at first use and kept for the run, and their registration with the
// main window together with the work-table builders.
//
//     reports::forms::Layout(WindowId::DataRC3).show(true);
#pragma once

#include "core/windows/window_id.h"
#include "reports/windows/ReportLayout.h"

namespace reports::forms {

// The layout's instance (made on first use; resetShared() drops them all).
ReportLayout& Layout(core::windows::WindowId id);
bool LayoutLoaded(core::windows::WindowId id);

}  // namespace reports::forms

namespace reports {

// Registers DataRnew, DataRlen10/13/16 and DataRC3/4 (modal and modeless
// preview) and the builders of the main window's single-storehouse reports.
void registerReportsWindows();

}  // namespace reports
