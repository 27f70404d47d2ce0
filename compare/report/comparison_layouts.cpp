/*
 * Builds the banded print layout of the comparison report in three designs, and the nested rows it
 * prints over. makeComparisonLayout takes the band heights and the position-column lefts of the
 * chosen design and stacks three levels: the report header and footer, a line group whose header
 * draws a rule, and a detail band of one field per position. The header's numbered columns and the
 * detail's KuL fields both come from columnLefts, so designColumns, header and detail always have
 * the same count. cmdJcsjRows reads jcsj, KuW and tabwencomp in stored order and nests them into
 * the same three levels.
 */
#include "compare/report/comparison_layouts.h"

#include "reports/layouts/band_items.h"
#include "reports/layouts/layout_parts.h"
#include "reports/layouts/report_layouts.h"

namespace compare {

namespace {

using namespace reports::items;
using print::Band;
using print::BandItem;
using print::BandItemKind;

// The header, the detail band and the footer all use this x for their right edge, so their
// uprights and rules meet from band to band.
constexpr int kRuleRight = 10260;   // the rules and the right upright
constexpr int kLabelUpright = 915;  // after the line-label column
constexpr int kColumnWidth = 570;

// Each column spans kColumnWidth from its left. Any design other than the two named gets the
// sixteen-entry table, and the entry count is what designColumns returns (10, 12 or 16). The
// tables are static, so the returned references stay valid.
const std::vector<int>& columnLefts(ComparisonDesign d) {
    static const std::vector<int> comp10{1020, 1935, 2820, 3735, 4680,
                                         5700, 6585, 7635, 8625, 9570};
    static const std::vector<int> comp12{1005, 1815, 2610, 3420, 4260, 5100,
                                         5910, 6720, 7470, 8175, 8910, 9600};
    static const std::vector<int> wcomp{900,  1455, 2040, 2625, 3210, 3795, 4365, 4950,
                                        5550, 6135, 6720, 7305, 7890, 8490, 9090, 9675};
    switch (d) {
        case ComparisonDesign::DataRComp10:
            return comp10;
        case ComparisonDesign::DataRcomp12:
            return comp12;
        default:
            return wcomp;
    }
}

struct Heights {
    int header, lineHeader, detail, lineFooter, footer;
};

// Heights of header, line header, detail, line footer and footer, in that order; only DataRWComp
// gets a nonzero line footer.
Heights heightsOf(ComparisonDesign d) {
    switch (d) {
        case ComparisonDesign::DataRComp10:
            return {2100, 30, 300, 0, 1830};
        case ComparisonDesign::DataRcomp12:
            return {2130, 30, 330, 0, 2157};
        default:
            return {2130, 45, 345, 30, 1650};
    }
}

BandItem logo() {
    BandItem b;
    b.kind = BandItemKind::Picture;
    b.rect = QRect(1050, 0, 990, 765);
    b.picture = reports::reportEmblem();
    return b;
}

// The three uprights run from the rule at 1815 to the band's bottom, so they join the detail
// band's uprights. The column numbers start at 1845 and are height - 1860 tall: for DataRComp10,
// 2100 - 1860 = 240, so they end at 2085, just above the bottom.
Band comparisonHeader(ComparisonDesign d, int height) {
    Band b;
    b.height = height;
    b.items = {field(QStringLiteral("storname"), 885, 15, 8670, 525, kCentre, 18, true),
               box(585, 585, 9135, 30, 30),
               logo(),
               field(QStringLiteral("housename"), 3285, 840, 1470, 270, kRight, 12),
               label(QStringLiteral(" 仓库"), 4665, 840, 675, 270, kLeft, 12),
               label(QStringLiteral("温差报表"), 5340, 840, 1260, 270, kLeft, 12),
               label(QStringLiteral("天气:"), 195, 1350, 615, 240),
               field(QStringLiteral("weather"), 810, 1350, 660, 240),
               label(QStringLiteral("检测时间1:"), 1875, 1350, 1395, 240),
               field(QStringLiteral("shijian1"), 3285, 1335, 2505, 240),
               label(QStringLiteral("检测时间2:"), 6225, 1335, 1365, 240),
               field(QStringLiteral("shijian2"), 7605, 1335, 2460, 240),
               line(0, 1815, kRuleRight, 1815),
               line(0, 1815, 0, height),
               line(kLabelUpright, 1815, kLabelUpright, height),
               line(kRuleRight, 1815, kRuleRight, height)};
    // Only DataRWComp gets this extra label under the emblem.
    if (d == ComparisonDesign::DataRWComp)
        b.items.push_back(label(QStringLiteral("禾岚电子"), 1155, 780, 780, 195, kCentre, 7));
    const auto& lefts = columnLefts(d);
    // The columns are numbered 1..N from their left edges.
    for (size_t c = 0; c < lefts.size(); ++c)
        b.items.push_back(
            label(QString::number(c + 1), lefts[c], 1845, kColumnWidth, height - 1860, kCentre));
    return b;
}

// One detail row per tabwencomp row: the Kuw label in the label column and fields KuL1..KuLN,
// where N is the design's column count. For DataRComp10, KuL11..KuL17 are never printed.
Band lineDetail(ComparisonDesign d, int height) {
    Band b;
    b.height = height;
    b.items = {field(QStringLiteral("Kuw"), 15, 0, 885, 240, kCentre), line(0, 0, 0, height),
               line(kLabelUpright, 0, kLabelUpright, height),
               line(kRuleRight, 0, kRuleRight, height)};
    const auto& lefts = columnLefts(d);
    for (size_t c = 0; c < lefts.size(); ++c)
        b.items.push_back(
            field(QStringLiteral("KuL%1").arg(c + 1), lefts[c], 0, kColumnWidth, 240, kCentre));
    return b;
}

Band comparisonFooter(int height) {
    Band b;
    b.height = height;
    // The top rule closes the table that the detail rows left open at the bottom.
    b.items = {line(0, 0, kRuleRight, 0),
               label(QStringLiteral("温差分析"), 4530, 150, 1305, 270, kCentre, 12)};
    // The framed row of the four air-value differences.
    const struct {
        const char* caption;
        int x;
        const char* column;
        int fieldX;
    } pairs[] = {{"仓温差", 30, "cwc", 1155},
                 {"气温差", 2595, "qwc", 3690},
                 {"仓湿差", 5145, "csc", 6270},
                 {"气湿差", 7740, "qsc", 8820}};
    constexpr int kRowY = 780, kRowH = 240;
    // The frame reaches 30 above and below the row: from y 750, 300 tall.
    b.items.push_back(box(0, kRowY - 30, kRuleRight, kRowH + 60));
    for (const auto& p : pairs) {
        b.items.push_back(label(QString::fromUtf8(p.caption), p.x, kRowY, 1095, kRowH, kCentre));
        // Each value field has a divider 30 to its left, between it and its caption.
        b.items.push_back(line(p.fieldX - 30, kRowY - 30, p.fieldX - 30, kRowY + kRowH + 30));
        b.items.push_back(
            field(QString::fromLatin1(p.column), p.fieldX, kRowY, 1440, kRowH, kCentre));
        // The first caption starts at the frame's own left edge (x 30), so only the later pairs
        // need a divider 15 before their caption.
        if (p.x > 30) b.items.push_back(line(p.x - 15, kRowY - 30, p.x - 15, kRowY + kRowH + 30));
    }
    b.items.push_back(label(QStringLiteral("制表时间："), 6015, 1350, 1005, 240));
    b.items.push_back(label(QStringLiteral("%D"), 7020, 1350, 1400, 240, kRight));
    b.items.push_back(label(QStringLiteral("%T"), 8475, 1350, 1300, 240));
    return b;
}

}  // namespace

// The guard runs before the switch, so only n above 16 yields nothing. Any other count not listed,
// such as 4, 7 or even 0, falls to DataRWComp.
std::optional<ComparisonDesign> designFor(int n) {
    if (n > kMostPositions) return std::nullopt;
    switch (n) {
        case 3:
        case 5:
        case 10:
            return ComparisonDesign::DataRComp10;
        case 6:
        case 9:
        case 11:
        case 12:
            return ComparisonDesign::DataRcomp12;
        default:
            return ComparisonDesign::DataRWComp;
    }
}

QString designName(ComparisonDesign d) {
    switch (d) {
        case ComparisonDesign::DataRComp10:
            return QStringLiteral("DataRComp10");
        case ComparisonDesign::DataRcomp12:
            return QStringLiteral("DataRcomp12");
        default:
            return QStringLiteral("DataRWComp");
    }
}

int designColumns(ComparisonDesign d) {
    return static_cast<int>(columnLefts(d).size());
}

// True for every design except DataRcomp12.
bool designModal(ComparisonDesign d) {
    return d != ComparisonDesign::DataRcomp12;
}

print::BandedLayout makeComparisonLayout(ComparisonDesign d) {
    const Heights h = heightsOf(d);
    print::BandedLayout l;
    l.name = designName(d);
    l.caption = QStringLiteral("温差报表");
    l.reportWidth = d == ComparisonDesign::DataRComp10 ? 10305 : 10275;
    // Centres the report on the paper; with integer division an odd leftover loses its half unit.
    l.marginLeft = (l.paper.width() - l.reportWidth) / 2;
    l.marginTop = 800;
    l.marginBottom = 800;

    // The level order matches the depth of the rows from cmdJcsjRows: jcsj rows, then their KuW
    // lines, then the tabwencomp values of each line.
    print::LevelBands comparison, lineGroup, values;
    comparison.header = comparisonHeader(d, h.header);
    comparison.footer = comparisonFooter(h.footer);
    lineGroup.header.height = h.lineHeader;
    // Each line group opens with a full-width rule above its detail rows.
    lineGroup.header.items = {line(0, 0, kRuleRight, 0)};
    lineGroup.footer.height = h.lineFooter;
    values.detail = lineDetail(d, h.detail);
    l.levels = {comparison, lineGroup, values};
    return l;
}

// tabwencomp rows are matched to KuW rows by kuwh against KuWH, and KuW rows to jcsj rows by
// HouseName against housename. The jcsj rows come back as the roots.
std::vector<print::DataRow> cmdJcsjRows(db::Connection& conn) {
    auto header = reports::queryRows(conn, QStringLiteral("select * from jcsj order by rowid"));
    auto lines = reports::queryRows(conn, QStringLiteral("select * from KuW order by rowid"));
    const auto values =
        reports::queryRows(conn, QStringLiteral("select * from tabwencomp order by rowid"));
    print::relate(lines, values, QStringLiteral("KuWH"), QStringLiteral("kuwh"));
    print::relate(header, lines, QStringLiteral("housename"), QStringLiteral("HouseName"));
    return header;
}

}  // namespace compare
