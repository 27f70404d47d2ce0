/*
 * Sends a report document either to the default printer or, when the PDF-folder setting names a
 * folder, into a new PDF there. printReportDocument makes that choice on every call; writeJobPdf
 * names the job with pdfJobPath, binds the name as a new entry and writes it through writePdf
 * under the station entry check.
 */
#include "print/printing/report_printer.h"

#include <QDateTime>
#include <QDir>
#include <QPrinter>
#include <QPrinterInfo>
#include <cerrno>

#include "platform/settings.h"
#include "platform/whole_file.h"
#include "print/engine/page_painter.h"
#include "print/engine/pdf_names.h"

namespace print {

PrintJob printReportDocument(const Document& doc, const QString& houseName) {
    PrintJob job;
    // A relative folder lies beside the settings file, as the station's folders do.
    const auto& settings = platform::Settings::instance();
    const QString setting = settings.value(QString::fromLatin1(kPdfFolderSetting)).toString();
    // A blank or whitespace-only setting is left unresolved, so the test below sends the job to
    // the printer; a setting of "  " never becomes a folder beside the settings file.
    const QString folder = setting.trimmed().isEmpty() ? setting : settings.resolvePath(setting);
    if (!folder.trimmed().isEmpty()) {
        if (!QDir().mkpath(folder)) {
            job.message = QStringLiteral("无法建立PDF文件夹 %1").arg(folder);
            return job;
        }
        return writeJobPdf(doc, folder, houseName, core::files::stationPlaces());
    }
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) {
        job.message = QStringLiteral("没有默认打印机，报表没有打印！");
        return job;
    }
    QPrinter printer(info, QPrinter::HighResolution);
    printer.setDocName(doc.caption);
    printer.setFullPage(true);
    // Painted at the printer's own resolution; a false result is the printer's failure and is
    // reported under its name.
    if (!paintDocument(doc, printer, printer.resolution())) {
        job.message = QStringLiteral("打印机 %1 不能打印").arg(info.printerName());
        return job;
    }
    job.ok = true;
    return job;
}

PrintJob writeJobPdf(const Document& doc, const QString& folder, const QString& houseName,
                     const core::files::StationPlaces& places,
                     const std::function<void(const QString& chosen)>& meanwhile) {
    const QString what = QStringLiteral("报表");
    PrintJob job;
    // A name taken meanwhile is somebody's: the next free one is chosen, a
    // few times at most.
    for (int tries = 0; tries < 10; ++tries) {
        // A fresh path on each try, from the current time; an empty one is reported as a name
        // outside the folder.
        const QString path = pdfJobPath(folder, doc.name, houseName, QDateTime::currentDateTime());
        if (path.isEmpty()) {
            job.message = QStringLiteral("PDF文件名不在文件夹 %1 中").arg(folder);
            return job;
        }
        platform::WholeFileFailure failure;
        const platform::BoundTarget target(path, platform::OwnName::New, &failure);
        if (!target.valid()) {
            job.message = pdfNotWritten(path, failure);
            // EEXIST only means another entry took the name, so the loop tries again, keeping this
            // message in case all ten tries fail.
            if (failure.osError == EEXIST) continue;
            return job;
        }
        platform::EntryGuard guard{core::files::stationEntryCheck(what, places), {}};
        if (meanwhile) guard.meanwhile = [&] { meanwhile(path); };
        job.message = writePdf(doc, target, guard, &failure);
        if (job.message.isEmpty()) {
            job.ok = true;
            job.pdfPath = path;
            return job;
        }
        // A write refused by the entry check, or failing for any cause but EEXIST, ends the job;
        // only a name taken meanwhile goes round again.
        if (failure.refused || failure.osError != EEXIST) return job;
    }
    return job;
}

}  // namespace print
