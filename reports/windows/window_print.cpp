/*
 * Prints a snapshot of a window as one picture on one A4 page, half an inch from the top and left
 * edges; the window's title becomes the document's caption.
 */
#include "reports/windows/window_print.h"

#include <QWidget>

#include "platform/twips.h"

namespace reports {

PrintJob PrintWindowImage(QWidget& window, const QString& name) {
    constexpr int kMargin = 720;  // half an inch
    const QImage image = window.grab().toImage();
    int width = platform::pxToTwips(window.width());
    int height = platform::pxToTwips(window.height());
    const int room = kA4WidthTwips - 2 * kMargin;
    // Scales only down: a window twice as wide as the room gets half its height and exactly the
    // room's width.
    if (width > room) {
        // The product is taken in 64 bits so large twips sizes cannot overflow before the
        // division.
        height = static_cast<int>(static_cast<qint64>(height) * room / width);
        width = room;
    }
    PageItem picture;
    picture.kind = ItemKind::Picture;
    picture.rect = QRect(kMargin, kMargin, width, height);
    picture.picture = image;
    Document doc;
    doc.name = name;
    doc.caption = window.windowTitle();
    doc.pages.push_back(Page{{picture}});
    return PrintDocument(doc);
}

}  // namespace reports
