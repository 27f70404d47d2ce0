#include "print/preview/ReportPreview.h"

#include <QPaintEngine>
#include <utility>

#include "core/files/station_files.h"
#include "core/windows/screen_fit.h"
#include "platform/dialogs.h"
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
    // The preview's pages are painted on Qt's picture engine; a print to file
    // (a PDF printer with no preview engine in between) goes out as every PDF
    // does, not through the printer's own file, which a full disk would cut.
    const bool toFile = printer->outputFormat() == QPrinter::PdfFormat &&
                        printer->paintEngine()->type() != QPaintEngine::Picture;
    if (!toFile) {
        paintDocument(doc_, *printer, printer->resolution());
        return;
    }
    const QString file = printer->outputFileName();
    QString failure =
        core::files::stationFileAt(file, QStringLiteral("报表"), core::files::stationPlaces());
    if (failure.isEmpty()) failure = writePdf(doc_, file);
    printFailed_ = !failure.isEmpty();
    if (printFailed_) platform::msgBox(failure);
}

void ReportPreview::accept() {
    // Qt closes the preview once it has printed: a print that was not
    // written leaves it open, told why.
    if (std::exchange(printFailed_, false)) return;
    QPrintPreviewDialog::accept();
}

}  // namespace print
