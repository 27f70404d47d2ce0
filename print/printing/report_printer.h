// The print operation of a report: every page to the default printer with no
// dialog, or, when the setting print/pdfFolder names a folder, one PDF per job
// in that folder. The job is spooled when the call returns.
#pragma once

#include <QString>
#include <functional>

#include "core/files/station_files.h"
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

// The document as a new PDF in `folder` under its job's name
// (print::pdfJobPath), checked against the station's files (`places`). The
// name is made only where nothing bears it: one taken between the choice and
// the write (a link put there) is left as it is, and the next free name is
// chosen. `meanwhile` runs with each name chosen, just before the new file
// takes it (where the tests put something there).
PrintJob writeJobPdf(const Document& doc, const QString& folder, const QString& houseName,
                     const core::files::StationPlaces& places,
                     const std::function<void(const QString& chosen)>& meanwhile = {});

}  // namespace print
