/*
 * Draws one image onto a single page, either as a PDF file in the folder the print/pdfFolder
 * setting names or on the system's default printer, and reports each failure through the optional
 * error text.
 */
#include "platform/print_page.h"

#include <QDateTime>
#include <QDir>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include "platform/settings.h"

namespace platform {

namespace {

// Stores the reason only when the caller asked for one and returns false, so each failure path is
// a single return.
bool fail(QString* error, const QString& why) {
    if (error) *error = why;
    return false;
}

}  // namespace

bool printPageImage(const QImage& image, const QString& documentName, QString* error,
                    QString* written) {
    if (image.isNull()) return fail(error, QStringLiteral("没有可打印的内容"));
    const QString folder = Settings::instance().value(kPrintPdfFolder).toString();
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(documentName);
    // A 800×600 image prints landscape and a 600×800 one portrait; a square image takes landscape
    // because the test is >=.
    printer.setPageOrientation(image.width() >= image.height() ? QPageLayout::Landscape
                                                               : QPageLayout::Portrait);
    QString path;
    if (!folder.isEmpty()) {
        QDir dir(folder);
        if (!dir.exists()) return fail(error, QStringLiteral("文件夹不存在: %1").arg(folder));
        // A millisecond stamp keeps two prints of the same document name within one second from
        // writing the same file.
        const QString stamp =
            QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_hhmmss_zzz"));
        path = dir.filePath(documentName + QLatin1Char('_') + stamp + QStringLiteral(".pdf"));
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
    } else {
        const QPrinterInfo def = QPrinterInfo::defaultPrinter();
        if (def.isNull()) return fail(error, QStringLiteral("没有默认打印机"));
        printer.setPrinterName(def.printerName());
    }
    QPainter p;
    if (!p.begin(&printer)) return fail(error, QStringLiteral("打印机不能开始打印"));
    // The paint area in device pixels at the printer's own resolution, so the image is scaled
    // against what the page really holds.
    const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
    // Fits the largest proportional size inside the area: a 1000×500 image on a 4000×6000 area
    // becomes 4000×2000, drawn from the top-left corner.
    const QSize size = image.size().scaled(page.size(), Qt::KeepAspectRatio);
    p.drawImage(QRect(QPoint(0, 0), size), image);
    if (!p.end()) return fail(error, QStringLiteral("打印页不能写出"));
    // Stays empty when the page went to a printer rather than a file.
    if (written) *written = path;
    return true;
}

}  // namespace platform
