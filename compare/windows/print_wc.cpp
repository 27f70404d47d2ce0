/*
 * Prepares the comparison report from the shared state and a header taken from Form1 when it is
 * loaded. It opens the report in a preview that is modal or modeless depending on the design, with
 * one modeless preview held in a static guarded pointer. The report tables are closed on both
 * paths, but not when preparation fails.
 */
#include "compare/windows/print_wc.h"

#include <QPointer>

#include "compare/report/print_comparison.h"
#include "core/core_windows.h"
#include "core/mainwin/Form1.h"
#include "platform/dialogs.h"
#include "reports/session/report_session.h"

namespace compare {

namespace {

QPointer<reports::ReportPreview>& modelessPreview() {
    static QPointer<reports::ReportPreview> p;
    return p;
}

// The weather and the depot title as the main window shows them.
ReportHeader mainWindowHeader(const core::SharedState& s) {
    ReportHeader h;
    h.depotTitle = s.DepotTitle;
    if (!core::forms::Form1Loaded()) return h;
    auto& f = core::forms::Form1();
    // The weather is taken from cws[8] only when that entry exists and is non-null; otherwise it
    // stays empty.
    if (f.cws.size() > 8 && f.cws[8]) h.weather = f.cws[8]->text();
    h.depotTitle = f.Label12->text();
    return h;
}

}  // namespace

void PrintWC() {
    core::SharedState& s = core::shared();
    PreparedReport r = PrepareComparisonReport(s, s.section<CompareState>(), mainWindowHeader(s));
    if (!r.design) {
        platform::msgBox(r.message);
        return;
    }
    auto* preview = new reports::ReportPreview(std::move(r.doc));
    preview->setAttribute(Qt::WA_DeleteOnClose);
    if (DesignModal(*r.design)) {
        QPointer<reports::ReportPreview> modal = preview;
        modal->exec();
        delete modal.data();  // gone already when it was closed
    } else {
        // Closing the earlier preview deletes it, and the new preview takes its place.
        if (modelessPreview()) modelessPreview()->close();
        modelessPreview() = preview;
        preview->setModal(false);
        preview->show();
    }
    reports::CloseReportTables(s);
}

reports::ReportPreview* openComparisonPreview() {
    return modelessPreview();
}

}  // namespace compare
