#include "reports/reports_windows.h"

#include <map>
#include <memory>
#include <stdexcept>

#include "core/core_windows.h"
#include "core/windows/main_window.h"
#include "core/windows/window_openers.h"
#include "reports/layouts/report_layouts.h"
#include "reports/rows/cable_tables.h"
#include "reports/rows/grain_report_row.h"
#include "reports/session/report_session.h"
#include "reports/windows/CWPrint.h"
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
ORVA_WINDOW_SLOT(::reports::Form12, Form12)
ORVA_WINDOW_SLOT(::reports::Form14, Form14)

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
    // Modal windows load afresh at every showing and are let go after it.
    auto modal = [&o](WindowId id, std::function<QWidget&()> touch, std::function<void()> unload) {
        core::windows::WindowHooks hooks;
        hooks.showModal = [touch, unload] {
            core::windows::showModalWindow(touch());
            unload();
        };
        hooks.unload = unload;
        o.registerWindow(id, std::move(hooks));
    };
    modal(
        WindowId::CWPrint, []() -> QWidget& { return forms::CWPrint(); }, forms::unloadCWPrint);
    modal(
        WindowId::Form12, []() -> QWidget& { return forms::Form12(); }, forms::unloadForm12);
    core::windows::WindowHooks silo;
    silo.showModeless = [] {
        if (forms::Form14Loaded()) forms::Form14().Form_Load();  // the measurement shown now
        core::windows::showModelessWindow(forms::Form14());
    };
    silo.unload = forms::unloadForm14;
    o.registerWindow(WindowId::Form14, std::move(silo));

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
    o.setReportBuilders(b);
}

}  // namespace reports
