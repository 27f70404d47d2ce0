/*
 * Builds a document of one page with the picture placed at the top-left margin.
 */
#include "print/engine/image_page.h"

namespace print {

namespace {
constexpr int kMarginTwips = 720;  // half an inch round the picture
}

Document imagePageDocument(const QImage& image, QSize sizeTwips, const QString& name,
                           const QString& caption) {
    Document doc;
    doc.name = name;
    doc.caption = caption;
    // A window wider than high gets landscape A4, and a square one stays portrait.
    if (sizeTwips.width() > sizeTwips.height()) doc.paper = QSize(kA4HeightTwips, kA4WidthTwips);
    Page page;
    // A null image or an empty size still gives one page, which is left empty.
    if (!image.isNull() && !sizeTwips.isEmpty()) {
        const QSize room(doc.paper.width() - 2 * kMarginTwips,
                         doc.paper.height() - 2 * kMarginTwips);
        QSize size = sizeTwips;
        // The picture is only ever shrunk: it is scaled into the paper less 720 twips on each
        // side, keeping its aspect ratio.
        if (size.width() > room.width() || size.height() > room.height())
            size = size.scaled(room, Qt::KeepAspectRatio);
        PageItem picture;
        picture.kind = ItemKind::Picture;
        picture.rect = QRect(QPoint(kMarginTwips, kMarginTwips), size);
        picture.picture = image;
        page.items.push_back(picture);
    }
    doc.pages.push_back(page);
    return doc;
}

}  // namespace print
