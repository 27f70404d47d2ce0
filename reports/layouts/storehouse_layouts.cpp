// DataRlen10, DataRlen13 and DataRlen16: the layer (flat storehouse) or cable
// (silo) value table of one storehouse between its heading and the summary
// block, with 10, 12 or 16 value columns.
#include "reports/layouts/band_items.h"
#include "reports/layouts/layout_parts.h"

namespace reports {

using namespace items;

namespace {

// Width of the first column, which holds each row's Kuw label; the numbered value columns start
// right after it.
constexpr int kLabelColumn = 885;
constexpr int kEmblemWidth = 900;  // the picture and "禾岚电子" under it

// Column width for the value count: 10 → 830, 12 → 700, anything else 510. The tables come to
// 885+10×830 = 9185, 885+12×700 = 9285 and 885+16×510 = 9045, each within the report width.
int pitchFor(int columns) {
    return columns == 10 ? 830 : columns == 12 ? 700 : 510;
}

// The summary under the value table: analysis, air values, layer figures,
// the newest grain record, people, opinions and the legend.
print::Band summaryBlock(int w) {
    // Rows stack at fixed offsets: analysis at 0 (600 high), air values at 600, group titles at
    // 950, kinds at 1250, figures at 1550, record heads at 1850, record values at 2150, people at
    // 2450, opinions at 2800, the rule at 3700 and the legend at 3780; the band height 4150 covers
    // the last line.
    print::Band b;
    auto add = [&b](print::BandItem i) { b.items.push_back(std::move(i)); };
    // 1. analysis text, two lines high
    add(boxed(label(QStringLiteral("粮温分析:"), 0, 0, 1200, 600)));
    // The advice field takes whatever width is left after the 1200 label and wraps, since its box
    // is two lines high.
    print::BandItem advice = boxed(field(QStringLiteral("LiangW"), 1200, 0, w - 1200, 600));
    advice.wrap = true;
    add(advice);
    // 2. air values
    const QStringList air{QStringLiteral("仓温"), QStringLiteral("InTemperature"),
                          QStringLiteral("气温"), QStringLiteral("OutTemperature"),
                          QStringLiteral("仓湿"), QStringLiteral("InHumidity"),
                          QStringLiteral("气湿"), QStringLiteral("OutHumidity")};
    // Each pair splits into pair/2 for the caption and pair - pair/2 for the value, so an odd pair
    // loses nothing: w = 9285 gives pair 2321, caption 1160, value 1161.
    const int pair = w / 4;
    for (int i = 0; i < 4; ++i) {
        add(boxed(label(air[2 * i], i * pair, 600, pair / 2, 350, kCentre)));
        add(boxed(field(air[2 * i + 1], i * pair + pair / 2, 600, pair - pair / 2, 350, kCentre)));
    }
    // 3.–4. layer figures: five groups of highest, lowest, average
    const int fig = w / 15;
    const QStringList groups{QStringLiteral("1层"), QStringLiteral("2层"), QStringLiteral("3层"),
                             QStringLiteral("4层"), QStringLiteral("整仓")};
    const QStringList kinds{QStringLiteral("最高"), QStringLiteral("最低"), QStringLiteral("平均")};
    const QStringList values{
        QStringLiteral("Max1"), QStringLiteral("Min1"), QStringLiteral("CengJw1"),
        QStringLiteral("Max2"), QStringLiteral("Min2"), QStringLiteral("CengJw2"),
        QStringLiteral("Max3"), QStringLiteral("Min3"), QStringLiteral("CengJw3"),
        QStringLiteral("Max4"), QStringLiteral("Min4"), QStringLiteral("CengJw4"),
        QStringLiteral("Max"),  QStringLiteral("Min"),  QStringLiteral("GArg")};
    for (int g = 0; g < 5; ++g)
        add(boxed(label(groups[g], g * 3 * fig, 950, 3 * fig, 300, kCentre)));
    for (int c = 0; c < 15; ++c) {
        // c % 3 repeats highest, lowest, average under each group, and values is ordered so cell c
        // of group c/3 gets its own field.
        add(boxed(label(kinds[c % 3], c * fig, 1250, fig, 300, kCentre, 8)));
        add(boxed(field(values[c], c * fig, 1550, fig, 300, kCentre, 8)));
    }
    // 5. the newest grain record
    const QStringList recordHeads{QStringLiteral("品种"),      QStringLiteral("产地"),
                                  QStringLiteral("数量(吨)"),  QStringLiteral("水分%"),
                                  QStringLiteral("杂质%"),     QStringLiteral("容重/出糙"),
                                  QStringLiteral("不完善粒%"), QStringLiteral("含黄%"),
                                  QStringLiteral("面筋%"),     QStringLiteral("发芽率%")};
    const QStringList recordFields{QStringLiteral("PinZ1"),  QStringLiteral("HuoW1"),
                                   QStringLiteral("ShuL1"),  QStringLiteral("ShuiF1"),
                                   QStringLiteral("ZaZhi1"), QStringLiteral("RongZ1"),
                                   QStringLiteral("Buwl1"),  QStringLiteral("HanH1"),
                                   QStringLiteral("MianJ1"), QStringLiteral("Fayl1")};
    // Ten record cells: w = 9285 gives 928, leaving 5 units at the right edge.
    const int rec = w / 10;
    for (int c = 0; c < 10; ++c) {
        add(boxed(label(recordHeads[c], c * rec, 1850, rec, 300, kCentre, 7.5)));
        add(boxed(field(recordFields[c], c * rec, 2150, rec, 300, kCentre, 8)));
    }
    // 6. people
    const int half = w / 2;
    add(boxed(label(QStringLiteral("检测人"), 0, 2450, 1200, 350, kCentre)));
    add(boxed(field(QStringLiteral("JianCeR"), 1200, 2450, half - 1200, 350, kCentre)));
    add(boxed(label(QStringLiteral("保管员"), half, 2450, 1200, 350, kCentre)));
    add(boxed(field(QStringLiteral("BaoGY"), half + 1200, 2450, w - half - 1200, 350, kCentre)));
    // 7. room for handwritten opinions
    add(boxed(label(QStringLiteral("科长意见"), 0, 2800, 1200, 800, kCentre)));
    // Empty frame left for writing by hand.
    add(box(1200, 2800, half - 1200, 800));
    add(boxed(label(QStringLiteral("主任意见"), half, 2800, 1200, 800, kCentre)));
    add(box(half + 1200, 2800, w - half - 1200, 800));
    // 8. legend and the time of printing under a closing rule
    add(line(0, 3700, w, 3700, 30));
    add(label(kLegend, 0, 3780, 4200, 300));
    add(label(QStringLiteral("制表时间"), w - 4000, 3780, 1000, 300));
    add(label(QStringLiteral("%d"), w - 3000, 3780, 1600, 300, kRight));
    add(label(QStringLiteral("%T"), w - 1300, 3780, 1300, 300, kRight));
    b.height = 4150;
    return b;
}

}  // namespace

// Any column count other than 10 or 12 is named DataRlen16 and pitched 510, but only exactly 16
// gets the 9300 width and the smaller value font.
print::BandedLayout makeStorehouseLayout(int columns) {
    print::BandedLayout l;
    l.name = columns == 10   ? QStringLiteral("DataRlen10")
             : columns == 12 ? QStringLiteral("DataRlen13")
                             : QStringLiteral("DataRlen16");
    l.caption = columns == 10 ? QStringLiteral("DataReport1") : QStringLiteral("仓房打印");
    l.reportWidth = columns == 16 ? 9300 : 9285;
    // Centres the report on the paper: the left margin is half the unused paper width.
    l.marginLeft = (l.paper.width() - l.reportWidth) / 2;
    l.marginTop = 800;
    l.marginBottom = 800;
    const int w = l.reportWidth;
    const int pitch = pitchFor(columns);
    const int tableWidth = kLabelColumn + columns * pitch;

    // Levels run from outer to inner: the house level carries the heading and the summary as
    // footer, lineGroup's header opens each group of rows, and value prints one detail row each.
    print::LevelBands house, lineGroup, value;
    print::Band& head = house.header;
    head.height = 2100;
    print::BandItem emblem;
    emblem.kind = print::BandItemKind::Picture;
    // 600 wide at 150, the emblem sits centred in the 900-wide column the caption below it spans.
    emblem.rect = QRect(150, 0, 600, 600);
    emblem.picture = reportEmblem();
    head.items = {emblem, label(QStringLiteral("禾岚电子"), 0, 620, kEmblemWidth, 250, kCentre, 7),
                  // Clear of the emblem on both sides, so it stays centred.
                  field(QStringLiteral("HuName"), kEmblemWidth, 100, w - 2 * kEmblemWidth, 550,
                        kCentre, 16, true),
                  line(0, 900, w, 900, 30),
                  field(QStringLiteral("HouseName"), 0, 950, w / 2, 400, kRight, 14, true),
                  label(QStringLiteral("粮温报表"), w / 2, 950, w / 2, 400, kLeft, 14, true),
                  label(QStringLiteral("天气:"), 0, 1400, 600, 300),
                  field(QStringLiteral("TianQ"), 600, 1400, 2400, 300),
                  label(QStringLiteral("检测时间:"), w - 4300, 1400, 1100, 300),
                  field(QStringLiteral("TestDate"), w - 3200, 1400, 3200, 300),
                  box(0, 1750, kLabelColumn, 350)};
    for (int c = 0; c < columns; ++c)
        head.items.push_back(boxed(
            label(QString::number(c + 1), kLabelColumn + c * pitch, 1750, pitch, 350, kCentre)));

    // Between two lines' groups only the table's outer frame runs on.
    lineGroup.header.height = 90;
    // Drawn at x 0 and tableWidth, the table's computed width rather than the report width, so the
    // frame meets the value cells' right edge.
    lineGroup.header.items = {items::line(0, 0, 0, 90), items::line(tableWidth, 0, tableWidth, 90)};

    value.detail.height = 330;
    value.detail.items.push_back(
        boxed(field(QStringLiteral("Kuw"), 0, 0, kLabelColumn, 330, kCentre, 8)));
    // Fields KuL1 to KuLn follow the heading numbers column by column.
    for (int c = 0; c < columns; ++c)
        value.detail.items.push_back(
            boxed(field(QStringLiteral("KuL%1").arg(c + 1), kLabelColumn + c * pitch, 0, pitch, 330,
                        kCentre, columns == 16 ? 7 : 8)));

    // As the house level's footer, the summary follows the last value row of the storehouse.
    house.footer = summaryBlock(w);
    l.levels = {house, lineGroup, value};
    return l;
}

}  // namespace reports
