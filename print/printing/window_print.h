// Printing a window's image, buttons included, through the print
// operation: the default printer, or a PDF in the folder print/pdfFolder.
#pragma once

#include "print/printing/report_printer.h"

class QWidget;

namespace print {

// One A4 page with the window's image at its own size (shrunk to the page
// when larger; across the page when the window is wider than high). `name`
// names the job and its PDF.
PrintJob printWindowImage(QWidget& window, const QString& name);

}  // namespace print
