/*
 * Builds the comparison report from the shared state, using the main window's weather and title
 * when that window is loaded. It shows the report in a preview that is modal or modeless depending
 * on the design. At most one modeless preview is kept, in a static guarded pointer, and the report
 * tables are closed after either path.
 */
#include "compare/windows/PrintWC.h"

#include <QPointer>

#include "compare/report/print_comparison.h"
#include "core/windows/main_window.h"
#include "platform/dialogs.h"
#include "reports/session/report_session.h"

namespace compare {

namespace {

QPointer<print::ReportPreview>& modelessPreview() {
    // The QPointer becomes null once the preview deletes itself on close.
    static QPointer<print::ReportPreview> p;
    return p;
}

// The weather and the depot title as the main window shows them.
ReportHeader mainWindowHeader(const core::SharedState& s) {
    ReportHeader h;
    h.depotTitle = s.DepotTitle;
    auto* m = core::windows::loadedMainWindow();
    if (!m) return h;
    h.weather = m->valueLabel(8);
    h.depotTitle = m->depotTitle();
    return h;
}

}  // namespace

void PrintWC() {
    core::SharedState& s = core::shared();
    PreparedReport r = prepareComparisonReport(s, s.section<CompareState>(), mainWindowHeader(s));
    if (!r.design) {
        platform::msgBox(r.message);
        return;
    }
    auto* preview = new print::ReportPreview(std::move(r.doc));
    preview->setAttribute(Qt::WA_DeleteOnClose);
    if (designModal(*r.design)) {
        QPointer<print::ReportPreview> modal = preview;
        modal->exec();
        delete modal.data();  // gone already when it was closed
    } else {
        // Closing the earlier modeless preview deletes it, because WA_DeleteOnClose is set.
        if (modelessPreview()) modelessPreview()->close();
        modelessPreview() = preview;
        preview->setModal(false);
        preview->show();
    }
    reports::CloseReportTables(s);
}

print::ReportPreview* openComparisonPreview() {
    return modelessPreview();
}

}  // namespace compare
