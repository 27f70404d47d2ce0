// The page model of the report engine: pages of positioned items in twips
// (1440 to the inch), measured from the paper's top left corner. A finished
// document is what every output paints: the preview, the printer and PDF.
#pragma once

#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>
#include <vector>

namespace print {

// A4 portrait, the paper of every report layout.
constexpr int kA4WidthTwips = 11906;
constexpr int kA4HeightTwips = 16838;

// A font as the layouts name it; fonts.h maps the face to an installed one.
struct FontSpec {
    QString face = QStringLiteral("宋体");
    double points = 9;
    bool bold = false;
};

enum class ItemKind { Text, Line, Box, Picture };

struct PageItem {
    ItemKind kind = ItemKind::Text;
    QRect rect;  // twips; a line runs from the top left to the bottom right corner
    QString text;
    FontSpec font;
    int align = 0x0001 | 0x0080;  // Qt::AlignLeft | Qt::AlignVCenter
    bool wrap = false;
    bool fillIns = false;  // a label whose "%" fill-ins are resolved after pagination
    int penTwips = 15;
    QImage picture;
};

struct Page {
    std::vector<PageItem> items;
};

struct Document {
    QString name;     // the layout's name, e.g. "DataRC3"
    QString caption;  // the preview window's caption
    QSize paper{kA4WidthTwips, kA4HeightTwips};
    std::vector<Page> pages;
};

}  // namespace print
