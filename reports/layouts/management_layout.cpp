// DataRnew: the latest management information of every storehouse, one
// boxed block per storehouse and one per grain record under it.
#include "reports/layouts/band_items.h"
#include "reports/layouts/layout_parts.h"

namespace reports {

using namespace items;

namespace {

// One printed line: its caption, the column that fills it, and a unit shown after it, or nullptr
// for none.
struct Line {
    const char* label;
    const char* column;
    const char* unit;
};

// The three columns of a grain record's block, top to bottom.
const Line kFirst[] = {
    {"粮食名称:", "GrainName", nullptr}, {"实际储量:", "GrainCount", "吨"},
    {"储粮性质:", "Kind", nullptr},      {"产地:", "ProducingArea", nullptr},
    {"入仓水分:", "MoistureOfIn", "%"},  {"保管方式:", "Quomodo", nullptr},
    {"保管员:", "KeeperName", nullptr},  {"收获年度:", "TheCrownOfTheYear", nullptr},
    {"入库价格:", "Price", nullptr},     {"备注:", "Remark2", nullptr}};
const Line kSecond[] = {{"杂质:", "Impurity", "%"},
                        {"当前水分:", "Moisture", "%"},
                        {"不完善粒:", "FaultyGrain", "%"},
                        {"容重/出糙:", "Much", "g/%"},
                        {"发芽率:", "Gemmiparovs", "%"},
                        {"面筋:", "FlourTendon", "%"},
                        {"等级:", "Grade", nullptr},
                        {"粘度:", "RopyDegree", "cSt"},
                        {"含黄:", "HanH", "%"},
                        {"备注:", "Remark1", nullptr}};
// The third column has nine lines, one fewer than the others, so it ends one row higher.
const Line kThird[] = {{"食油酸价:", "Edible", nullptr},
                       {"色泽气味:", "Tincture", nullptr},
                       {"脂肪酸值:", "FattyAcidGrease", nullptr},
                       {"品尝评分值:", "Degustation", nullptr},
                       {"回归评分值:", "Available", nullptr},
                       {"粗脂肪酸值:", "ThickFattyAcidGrease", nullptr},
                       {"蛋白质溶解比率:", "Proteolysis", nullptr},
                       {"入仓时间:", "DateOfIn", nullptr},
                       {"检查日期:", "CheakDate", nullptr}};

// With ten rows at most, a column is 10 × 290 = 2900 twips tall.
constexpr int kRowHeight = 290;
constexpr double kPoints = 8;

// Lays out one column of lines at x: each line is a right-aligned caption 1300 wide, then its
// field, then a 360-wide unit when the line has one, all in kPoints text.
template <size_t N>
void addColumn(print::Band& b, const Line (&lines)[N], int x, int width) {
    const int labelWidth = 1300, unitWidth = 360;
    for (size_t i = 0; i < N; ++i) {
        // Rows start 60 down; the tenth ends at 60 + 10 × 290 = 2960.
        const int y = 60 + static_cast<int>(i) * kRowHeight;
        const Line& l = lines[i];
        b.items.push_back(
            label(QString::fromUtf8(l.label), x, y, labelWidth, kRowHeight, kRight, kPoints));
        // The field takes what the caption and unit leave; with w = 8745 a column is 2548 wide, so
        // a field is 888 wide with a unit and 1248 without.
        const int fieldWidth = width - labelWidth - (l.unit ? unitWidth : 0);
        b.items.push_back(field(QString::fromLatin1(l.column), x + labelWidth, y, fieldWidth,
                                kRowHeight, kLeft, kPoints));
        if (l.unit)
            b.items.push_back(label(QString::fromUtf8(l.unit), x + labelWidth + fieldWidth, y,
                                    unitWidth, kRowHeight, kLeft, kPoints));
    }
}

}  // namespace

print::BandedLayout makeManagementLayout(const QString& depotName) {
    print::BandedLayout l;
    l.name = QStringLiteral("DataRnew");
    l.caption = QStringLiteral("仓房管理信息");
    l.reportWidth = 8745;
    // Centres the 8745-twip report on the paper.
    l.marginLeft = (l.paper.width() - l.reportWidth) / 2;
    const int w = l.reportWidth;

    l.reportHeader.height = 1450;
    // Depot name and title are centred across the full width; the time row's labels abut, running
    // from w − 4700 to w.
    l.reportHeader.items = {
        label(depotName, 0, 0, w, 550, kCentre, 16, true),  // Label16
        label(QStringLiteral("仓房管理信息"), 0, 580, w, 450, kCentre, 14, true),
        label(QStringLiteral("制表时间:"), w - 4700, 1080, 1300, 300, kRight),
        label(QStringLiteral("%d"), w - 3400, 1080, 1700, 300, kRight),
        label(QStringLiteral("-"), w - 1700, 1080, 200, 300, kCentre),
        label(QStringLiteral("%T"), w - 1500, 1080, 1500, 300, kRight)};

    print::LevelBands house, record;
    print::Band& head = house.header;
    head.height = 760;
    // The box spans the header's full 760 height around its two rows, at 60 and 400; the
    // storehouse type is fixed text, not a field.
    head.items = {box(0, 0, w, 760),
                  label(QStringLiteral("仓房名称:"), 100, 60, 1000, 300),
                  field(QStringLiteral("HouseName"), 1100, 60, 1300, 300),
                  label(QStringLiteral("仓房类型:"), 2450, 60, 1000, 300),
                  label(QStringLiteral("房式仓"), 3450, 60, 900, 300),
                  label(QStringLiteral("设计储量:"), 4400, 60, 1000, 300),
                  field(QStringLiteral("StoreCount"), 5400, 60, 900, 300, kRight),
                  label(QStringLiteral("吨"), 6300, 60, 300, 300),
                  label(QStringLiteral("货位个数:"), 6700, 60, 1000, 300),
                  field(QStringLiteral("HuoWW"), 7700, 60, 900, 300),
                  label(QStringLiteral("长:"), 100, 400, 500, 300),
                  field(QStringLiteral("Dim1"), 600, 400, 900, 300, kRight),
                  label(QStringLiteral("米"), 1500, 400, 300, 300),
                  label(QStringLiteral("宽:"), 2450, 400, 500, 300),
                  field(QStringLiteral("Dim2"), 2950, 400, 900, 300, kRight),
                  label(QStringLiteral("米"), 3850, 400, 300, 300),
                  label(QStringLiteral("高:"), 4400, 400, 500, 300),
                  field(QStringLiteral("Dim3"), 4900, 400, 900, 300, kRight),
                  label(QStringLiteral("米"), 5800, 400, 300, 300)};

    print::Band& d = record.detail;
    // 60 above the rows, ten rows, 80 below: 3040 twips.
    d.height = 60 + 10 * kRowHeight + 80;
    // The 1100-wide left strip is halved at 1520, with the goods position box above and the
    // inspector box below; each field is inset 60 from the sides, starts 340 below its caption and
    // is 1120 tall.
    const int left = 1100, half = d.height / 2;
    d.items = {
        box(0, 0, w, d.height),
        box(0, 0, left, half),
        box(0, half, left, d.height - half),
        label(QStringLiteral("货位名称:"), 40, 40, left - 80, 280, kLeft, kPoints),
        boxed(field(QStringLiteral("HuoW"), 60, 340, left - 120, half - 400, kCentre, kPoints)),
        label(QStringLiteral("检查人:"), 40, half + 40, left - 80, 280, kLeft, kPoints),
        boxed(field(QStringLiteral("Scrutineer"), 60, half + 340, left - 120, d.height - half - 400,
                    kCentre, kPoints))};
    // The three value columns share what the left strip leaves: (8745 − 1100) / 3 = 2548.
    const int col = (w - left) / 3;
    addColumn(d, kFirst, left, col);
    addColumn(d, kSecond, left + col, col);
    // The last column takes the remainder, 2549, so the columns end exactly at w despite the
    // rounding down.
    addColumn(d, kThird, left + 2 * col, w - left - 2 * col);

    l.pageFooter = pageNumberFooter(w, QStringLiteral("页码"));
    // Storehouse level outside, grain-record level inside, matching the StoreHouse rows related to
    // their GrainInfoHS rows.
    l.levels = {house, record};
    return l;
}

}  // namespace reports
