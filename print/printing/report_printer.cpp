#include "print/printing/report_printer.h"

#include <QDateTime>
#include <QDir>
#include <QPrinter>
#include <QPrinterInfo>

#include "platform/settings.h"
#include "print/engine/page_painter.h"
#include "print/engine/pdf_names.h"

namespace print {

PrintJob printReportDocument(const Document& doc, const QString& houseName) {
    PrintJob job;
    // A relative folder lies beside the settings file, as the station's folders do.
    const auto& settings = platform::Settings::instance();
    const QString setting = settings.value(QString::fromLatin1(kPdfFolderSetting)).toString();
    const QString folder = setting.trimmed().isEmpty() ? setting : settings.resolvePath(setting);
    if (!folder.trimmed().isEmpty()) {
        if (!QDir().mkpath(folder)) {
            job.message = QStringLiteral("无法建立PDF文件夹 %1").arg(folder);
            return job;
        }
        const QString path = pdfJobPath(folder, doc.name, houseName, QDateTime::currentDateTime());
        if (path.isEmpty()) {
            job.message = QStringLiteral("PDF文件名不在文件夹 %1 中").arg(folder);
            return job;
        }
        job.message = writePdf(doc, path);
        job.ok = job.message.isEmpty();
        if (job.ok) job.pdfPath = path;
        return job;
    }
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) {
        job.message = QStringLiteral("没有默认打印机，报表没有打印！");
        return job;
    }
    QPrinter printer(info, QPrinter::HighResolution);
    printer.setDocName(doc.caption);
    printer.setFullPage(true);
    if (!paintDocument(doc, printer, printer.resolution())) {
        job.message = QStringLiteral("打印机 %1 不能打印").arg(info.printerName());
        return job;
    }
    job.ok = true;
    return job;
}

}  // namespace print
