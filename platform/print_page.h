// One page holding an image, sent to the default printer or, when the
// setting print/pdfFolder names a folder, written as a PDF file there.
#pragma once

#include <QImage>
#include <QString>

namespace platform {

inline constexpr const char* kPrintPdfFolder = "print/pdfFolder";

// The image is scaled to the page, keeping its proportions. Returns false
// (with the reason in *error) when there is no default printer, the folder is
// missing or the file or page cannot be written. *written receives the PDF
// file's path when one was written.
bool printPageImage(const QImage& image, const QString& documentName, QString* error = nullptr,
                    QString* written = nullptr);

}  // namespace platform
