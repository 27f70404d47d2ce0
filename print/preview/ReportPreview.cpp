#include "print/preview/ReportPreview.h"

#include "core/windows/screen_fit.h"
#include "print/engine/page_painter.h"

namespace print {

namespace {

// The preview's own printer: A4, the layouts place their own margins.
QPrinter* makePrinter(const Document& doc) {
    auto* p = new QPrinter(QPrinter::HighResolution);
    p->setFullPage(true);
    p->setDocName(doc.caption);
    p->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), pageOrientation(doc), QMarginsF()));
    return p;
}

}  // namespace

ReportPreview::ReportPreview(Document doc, QWidget* parent)
    : QPrintPreviewDialog(makePrinter(doc), parent), doc_(std::move(doc)) {
    setWindowTitle(doc_.caption);
    connect(this, &QPrintPreviewDialog::paintRequested, this, &ReportPreview::paintPages);
    resize(900, 1000);
    core::windows::keepOnScreen(this);  // taller than many screens
}

ReportPreview::~ReportPreview() {
    delete printer();
}

void ReportPreview::paintPages(QPrinter* printer) {
    paintDocument(doc_, *printer, printer->resolution());
}

}  // namespace print
