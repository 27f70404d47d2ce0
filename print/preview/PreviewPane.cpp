/*
 * Wraps a QPrintPreviewWidget with its own toolbar. The widget asks for pages through
 * paintRequested, answered by paintPages painting doc_ on the printer it is handed; setDocument
 * loads a document and refreshes the view. Printing does not go through printer_: printDocument
 * hands doc_ to printReportDocument and shows its message on failure.
 */
#include "print/preview/PreviewPane.h"

#include <QToolBar>
#include <QVBoxLayout>

#include "platform/dialogs.h"
#include "print/engine/page_painter.h"
#include "print/printing/report_printer.h"

namespace print {

PreviewPane::PreviewPane(QWidget* parent)
    : QWidget(parent), printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
    // Full page puts the printer's origin at the paper corner, the (0, 0) paintPage expects.
    printer_->setFullPage(true);
    view_ = new QPrintPreviewWidget(printer_.get(), this);
    connect(view_, &QPrintPreviewWidget::paintRequested, this, &PreviewPane::paintPages);

    auto* bar = new QToolBar(this);
    // Page steps go through setCurrentPage with no bounds check here.
    previousPage = bar->addAction(QStringLiteral("上一页"), this,
                                  [this] { view_->setCurrentPage(view_->currentPage() - 1); });
    nextPage = bar->addAction(QStringLiteral("下一页"), this,
                              [this] { view_->setCurrentPage(view_->currentPage() + 1); });
    bar->addSeparator();
    zoomIn = bar->addAction(QStringLiteral("放大"), this, [this] { view_->zoomIn(); });
    zoomOut = bar->addAction(QStringLiteral("缩小"), this, [this] { view_->zoomOut(); });
    bar->addSeparator();
    print = bar->addAction(QStringLiteral("打印"), this, &PreviewPane::printDocument);

    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    box->addWidget(bar);
    box->addWidget(view_, 1);
}

PreviewPane::~PreviewPane() = default;

void PreviewPane::setDocument(Document doc) {
    doc_ = std::move(doc);
    printer_->setDocName(doc_.caption);
    // The layout is set before updatePreview so the pages repaint in the document's orientation,
    // with no margins.
    printer_->setPageLayout(
        QPageLayout(QPageSize(QPageSize::A4), pageOrientation(doc_), QMarginsF()));
    view_->updatePreview();
    view_->setCurrentPage(1);
}

void PreviewPane::paintPages(QPrinter* printer) {
    // Paints on whichever printer the widget passes, at that printer's resolution.
    paintDocument(doc_, *printer, printer->resolution());
}

void PreviewPane::printDocument() {
    const PrintJob job = printReportDocument(doc_);
    if (!job.ok) platform::msgBox(job.message);
}

}  // namespace print
