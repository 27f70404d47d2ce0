/*
 * Holds one report layout: load() builds its document from the shared state, show() opens a
 * preview over it, printReport() prints it, and the document stays loaded until unload(), which
 * every preview calls when it closes.
 */
#include "reports/windows/ReportLayout.h"

#include "print/preview/ReportPreview.h"
#include "print/printing/report_printer.h"
#include "reports/layouts/report_layouts.h"

namespace reports {

ReportLayout::ReportLayout(core::windows::WindowId id, core::SharedState& state)
    : id_(id), s_(state) {}

ReportLayout::~ReportLayout() {
    // QPointer reads null once the preview is gone, so only a live preview is deleted.
    if (preview_) delete preview_;
}

void ReportLayout::load() {
    // Only DataRnew needs the depot name; it is fetched once and reused for every later load.
    if (id_ == core::windows::WindowId::DataRnew && !depotName_)
        depotName_ = managementDepotName(s_);
    doc_ = loadLayout(id_, s_, depotName_.value_or(QString()));
}

void ReportLayout::show(bool modal) {
    if (preview_) {  // a modeless preview already up: bring it forward
        preview_->raise();
        preview_->activateWindow();
        return;
    }
    if (!doc_) load();
    preview_ = new print::ReportPreview(*doc_);
    preview_->setAttribute(Qt::WA_DeleteOnClose);
    // Both modal and modeless previews unload the layout when destroyed.
    connect(preview_, &QObject::destroyed, this, [this] { unload(); });
    if (modal) {
        preview_->exec();
        // Deleting here emits destroyed, which unloads the layout before show returns.
        delete preview_;  // closing the modal preview unloads the layout now, not later
    } else {
        preview_->setModal(false);
        preview_->show();
    }
}

bool ReportLayout::printReport(const QString& houseName) {
    // Loads when needed but does not unload; printLayout in CWPrint unloads afterwards.
    if (!doc_) load();
    const print::PrintJob job = print::printReportDocument(*doc_, houseName);
    // Kept for both outcomes, so a success clears an older message.
    lastMessage_ = job.message;
    return job.ok;
}

void ReportLayout::unload() {
    doc_.reset();
}

}  // namespace reports
