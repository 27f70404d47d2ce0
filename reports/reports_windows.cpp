#include "reports/reports_windows.h"

#include <map>
#include <memory>
#include <stdexcept>
#include <vector>

#include "core/core_windows.h"
#include "core/windows/main_window.h"
#include "core/windows/window_openers.h"
#include "reports/layouts/report_layouts.h"
#include "reports/rows/cable_tables.h"
#include "reports/rows/grain_report_row.h"
#include "reports/session/report_session.h"
#include "reports/windows/CWPrint.h"
#include "reports/windows/Form11.h"
#include "reports/windows/Form12.h"
#include "reports/windows/Form14.h"

namespace reports {

namespace {

using core::windows::WindowId;

// The layout instances live in the reports' own section of the shared state.
struct ReportsWindowsState {
    std::map<WindowId, std::unique_ptr<ReportLayout>> layouts;
};

// The main window's report stops, with the builder's reason, when a builder
// wrote nothing: no layout is shown over empty tables.
void orStop(const BuildOutcome& outcome) {
    if (!outcome) throw std::runtime_error(outcome.reason.toStdString());
}

// The captions of the main window's value labels as they are shown.
ValueCaptions mainWindowCaptions() {
    ValueCaptions captions;
    auto* m = core::windows::loadedMainWindow();
    if (!m) return captions;
    for (size_t i = 0; i < captions.size(); ++i) captions[i] = m->valueLabel(static_cast<int>(i));
    return captions;
}

}  // namespace

namespace forms {

ORVA_WINDOW_SLOT(::reports::CWPrint, CWPrint)
ORVA_WINDOW_SLOT(::reports::Form11, Form11, ::reports::Form11Variables)
ORVA_WINDOW_SLOT(::reports::Form12, Form12)
ORVA_WINDOW_SLOT(::reports::Form14, Form14)

ReportLayout& layout(WindowId id) {
    core::SharedState& s = core::shared();
    auto& slot = s.section<ReportsWindowsState>().layouts[id];
    if (!slot) slot = std::make_unique<ReportLayout>(id, s);
    return *slot;
}

bool layoutLoaded(WindowId id) {
    auto& layouts = core::shared().section<ReportsWindowsState>().layouts;
    auto it = layouts.find(id);
    return it != layouts.end() && it->second && it->second->isLoaded();
}

}  // namespace forms

void registerReportsWindows() {
    using core::windows::Opens;
    // Modal windows load afresh at every showing and are let go after it; the
    // silo report, when loaded, rebuilds for the measurement shown now.
    std::vector<core::windows::WindowEntry> table{
        {WindowId::CWPrint, Opens::Modal, []() -> QWidget& { return forms::CWPrint(); },
         forms::unloadCWPrint, true},
        {WindowId::Form12, Opens::Modal, []() -> QWidget& { return forms::Form12(); },
         forms::unloadForm12, true},
        {WindowId::Form11, Opens::Modal, []() -> QWidget& { return forms::Form11(); },
         forms::unloadForm11, true},
        {WindowId::Form14,
         Opens::Modeless,
         []() -> QWidget& { return forms::Form14(); },
         forms::unloadForm14,
         false,
         {},
         [] {
             if (forms::Form14Loaded()) forms::Form14().Form_Load();
             core::windows::showModelessWindow(forms::Form14());
         }},
    };
    // A layout is no widget until its preview shows: it shows itself.
    for (WindowId id : kReportLayouts) {
        table.push_back({id,
                         Opens::Both,
                         {},
                         [id] {
                             if (forms::layoutLoaded(id)) forms::layout(id).unload();
                         },
                         false,
                         [id] { forms::layout(id).show(true); },
                         [id] { forms::layout(id).show(false); }});
    }
    core::windows::registerWindows(table);

    core::windows::ReportBuilders b;
    b.OpenReportTables = [] { OpenReportTables(core::shared()); };
    b.FillLayerTable = [](int source) { orStop(FillLayerTable(core::shared(), source)); };
    b.FillTemperatureTable = [](int source) {
        orStop(FillTemperatureTable(core::shared(), source));
    };
    b.FillGrainReportFromScreen = [] {
        orStop(FillGrainReportFromScreen(core::shared(), mainWindowCaptions()));
    };
    b.CloseReportTables = [] { CloseReportTables(core::shared()); };
    core::windows::openers().setReportBuilders(b);
}

}  // namespace reports
