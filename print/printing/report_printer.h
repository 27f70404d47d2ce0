// The print operation of a report: every page to the default printer with no
// dialog, or, when the setting print/pdfFolder names a folder, one PDF per job
// in that folder. The job is spooled when the call returns.
#pragma once

#include <QString>

#include "print/engine/page.h"

namespace print {

inline constexpr const char* kPdfFolderSetting = "print/pdfFolder";

struct PrintJob {
    bool ok = false;
    QString message;  // why it failed
    QString pdfPath;  // the file written, when printing into the PDF folder
};

// `houseName` (may be empty) goes into the PDF's name.
PrintJob printReportDocument(const Document& doc, const QString& houseName = QString());

}  // namespace print
