// DataRC3 and DataRC4: the cable temperatures of one storehouse, one boxed
// row per cable under the storehouse's heading.
#include "reports/layouts/band_items.h"
#include "reports/layouts/layout_parts.h"

namespace reports {

using namespace items;

print::BandedLayout makeCableLayout(int layers) {
    print::BandedLayout l;
    // Any layer count other than 3 gives DataRC4's name and width.
    l.name = layers == 3 ? QStringLiteral("DataRC3") : QStringLiteral("DataRC4");
    l.caption = QStringLiteral("电缆打印");
    l.reportWidth = layers == 3 ? 7740 : 7695;
    // Centres the report on the paper: half of what the paper leaves over goes to the left margin.
    l.marginLeft = (l.paper.width() - l.reportWidth) / 2;
    const int w = l.reportWidth;
    const int columns = layers + 1;
    // One column for the cable number plus one per layer; for example, 7740 / 4 = 1935 twips for
    // three layers and 7695 / 5 = 1539 for four.
    const int cell = w / columns;

    print::LevelBands house, cable;
    print::Band& head = house.header;
    // 1950 is just where the headings row ends: 1550 + 400.
    head.height = 1950;
    head.items = {field(QStringLiteral("HuName"), 0, 0, w, 550, kCentre, 16, true),
                  field(QStringLiteral("HouseName"), 0, 650, w / 2, 450, kRight, 14, true),
                  label(QStringLiteral("粮温报表"), w / 2, 650, w / 2, 450, kLeft, 14, true),
                  label(QStringLiteral("检测日期:"), 0, 1200, 1100, 300),
                  field(QStringLiteral("TestDate"), 1100, 1200, 3500, 300)};
    // Five headings are listed, but only the first `columns` are used, so three layers leave out
    // the fourth-layer heading.
    const QStringList headings{QStringLiteral("电缆号"), QStringLiteral("1层温度"),
                               QStringLiteral("2层温度"), QStringLiteral("3层温度"),
                               QStringLiteral("4层温度")};
    for (int c = 0; c < columns; ++c)
        head.items.push_back(boxed(label(headings[c], c * cell, 1550, cell, 400, kCentre)));

    // Each cable row is one line of boxed cells with the same x and width as the heading cells
    // above them.
    cable.detail.height = 360;
    const QStringList fields{QStringLiteral("DianLanNo"), QStringLiteral("WenD1"),
                             QStringLiteral("WenD2"), QStringLiteral("WenD3"),
                             QStringLiteral("WenD4")};
    for (int c = 0; c < columns; ++c)
        cable.detail.items.push_back(boxed(field(fields[c], c * cell, 0, cell, 360, kCentre)));

    house.footer.height = 900;
    house.footer.items = {label(kLegend, 0, 120, 4000, 300),
                          label(QStringLiteral("制表时间:"), w - 3100, 120, 1100, 300),
                          label(QStringLiteral("%d"), w - 2000, 120, 2000, 300, kRight),
                          label(QStringLiteral("保管员:"), 0, 520, 900, 300),
                          field(QStringLiteral("BaoGY"), 900, 520, 3000, 300)};
    l.pageFooter = pageNumberFooter(w, QStringLiteral("页"));
    // House level outside, cable level inside, matching the house rows with their related cable
    // rows from the layout's query.
    l.levels = {house, cable};
    return l;
}

}  // namespace reports
