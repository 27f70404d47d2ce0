#include "reports/reports_windows.h"

#include <map>
#include <memory>

#include "core/core_windows.h"
#include "core/windows/window_openers.h"
#include "reports/layouts/report_layouts.h"
#include "reports/rows/cable_tables.h"
#include "reports/rows/grain_report_row.h"
#include "reports/session/report_session.h"

namespace reports {

namespace {

using core::windows::WindowId;

// The layout instances live in the reports' own section of the shared state.
struct ReportsWindowsState {
    std::map<WindowId, std::unique_ptr<ReportLayout>> layouts;
};

// The captions of the main window's value labels as they are shown.
ValueCaptions mainWindowCaptions() {
    ValueCaptions captions;
    if (!core::forms::Form1Loaded()) return captions;
    const auto& cws = core::forms::Form1().cws;
    for (size_t i = 0; i < captions.size() && i < cws.size(); ++i)
        if (cws[i]) captions[i] = cws[i]->text();
    return captions;
}

}  // namespace

namespace forms {

ReportLayout& Layout(WindowId id) {
    core::SharedState& s = core::shared();
    auto& slot = s.section<ReportsWindowsState>().layouts[id];
    if (!slot) slot = std::make_unique<ReportLayout>(id, s);
    return *slot;
}

bool LayoutLoaded(WindowId id) {
    auto& layouts = core::shared().section<ReportsWindowsState>().layouts;
    auto it = layouts.find(id);
    return it != layouts.end() && it->second && it->second->isLoaded();
}

}  // namespace forms

void registerReportsWindows() {
    auto& o = core::windows::openers();
    // A layout is no widget until its preview shows, so it registers its
    // hooks directly rather than through an accessor table.
    for (WindowId id : kReportLayouts) {
        o.registerWindow(
            id, {[id] { forms::Layout(id).show(true); }, [id] { forms::Layout(id).show(false); },
                 [id] {
                     if (forms::LayoutLoaded(id)) forms::Layout(id).unload();
                 }});
    }
    core::windows::ReportBuilders b;
    b.OpenReportTables = [] { OpenReportTables(core::shared()); };
    b.FillLayerTable = [](int source) { FillLayerTable(core::shared(), source); };
    b.FillTemperatureTable = [](int source) { FillTemperatureTable(core::shared(), source); };
    b.FillGrainReportFromScreen = [] {
        FillGrainReportFromScreen(core::shared(), mainWindowCaptions());
    };
    b.CloseReportTables = [] { CloseReportTables(core::shared()); };
    o.setReportBuilders(b);
}

}  // namespace reports
