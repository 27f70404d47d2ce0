/*
 * Grabs the window as an image, converts its pixel size to twips and prints it as a one-page
 * document through printReportDocument.
 */
#include "print/printing/window_print.h"

#include <QWidget>

#include "platform/twips.h"
#include "print/engine/image_page.h"

namespace print {

PrintJob printWindowImage(QWidget& window, const QString& name) {
    const QSize twips(platform::pxToTwips(window.width()), platform::pxToTwips(window.height()));
    return printReportDocument(
        imagePageDocument(window.grab().toImage(), twips, name, window.windowTitle()));
}

}  // namespace print
