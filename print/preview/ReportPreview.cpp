#include "print/preview/ReportPreview.h"

#include <QAction>
#include <QPaintEngine>
#include <QPrintPreviewWidget>
#include <utility>

#include "core/files/station_files.h"
#include "core/windows/screen_fit.h"
#include "platform/dialogs.h"
#include "print/engine/page_painter.h"
#include "print/preview/PrintDialog.h"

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

const QString kWhat = QStringLiteral("报表");

// Why a report may not be printed to `target`: one of the station's files.
QString stationFileRefused(const platform::BoundTarget& target) {
    return core::files::stationFileAt(target, kWhat, core::files::stationPlaces());
}

}  // namespace

ReportPreview::ReportPreview(Document doc, QWidget* parent)
    : QPrintPreviewDialog(makePrinter(doc), parent), doc_(std::move(doc)) {
    setWindowTitle(doc_.caption);
    connect(this, &QPrintPreviewDialog::paintRequested, this, &ReportPreview::paintPages);
    // Qt's print command would open Qt's printer dialog: it opens ours.
    for (QAction* a : findChildren<QAction*>())
        if (disconnect(a, SIGNAL(triggered(bool)), this, SLOT(_q_print())))
            connect(a, &QAction::triggered, this, &ReportPreview::printWithDialog);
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
    // The name is taken once: judged, and written there. The printer
    // dialog's print took it when its "打印" was pressed.
    const core::files::StationPlaces places = core::files::stationPlaces();
    platform::WholeFileFailure unbound;
    std::unique_ptr<platform::BoundTarget> target = std::move(chosen_);
    if (!target)
        target = std::make_unique<platform::BoundTarget>(printer->outputFileName(), &unbound);
    QString failure = target->valid() ? core::files::stationFileAt(*target, kWhat, places)
                                      : pdfNotWritten(printer->outputFileName(), unbound);
    if (failure.isEmpty())
        failure = writePdf(doc_, *target, {core::files::stationEntryCheck(kWhat, places), {}});
    printFailed_ = !failure.isEmpty();
    if (printFailed_) platform::msgBox(failure);
}

void ReportPreview::printWithDialog() {
    // As Qt's own print command: the pages printed, then the preview closed.
    PrintDialog dialog(printer(), stationFileRefused, this);
    if (dialog.exec() != QDialog::Accepted) return;
    chosen_ = dialog.takeTarget();
    if (auto* pages = findChild<QPrintPreviewWidget*>()) pages->print();
    chosen_.reset();
    accept();
}

void ReportPreview::accept() {
    // Qt closes the preview once it has printed: a print that was not
    // written leaves it open, told why.
    if (std::exchange(printFailed_, false)) return;
    QPrintPreviewDialog::accept();
}

}  // namespace print
