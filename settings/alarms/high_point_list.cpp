/*
 * Builds the high-point list of one measurement. collectHighPoints walks the readings in index
 * order and turns each qualifying index into row, cable and layer. highPointLine formats one
 * point, and highPointText groups the lines by layer and writes groups and lines in reverse order.
 */
#include "settings/alarms/high_point_list.h"

#include <algorithm>

namespace settings {

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kDashes = QString(42, QLatin1Char('-'));

// Pads to at least two digits: 5 gives "05", and 123 stays "123".
QString twoDigits(int n) {
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// The reading in degrees in its shortest form: 312 → 31.2, 300 → 30, -5 → -0.5.
QString degreesText(std::int16_t tenths) {
    // Working on the absolute value keeps C++'s negative remainder out of the text: -15 gives
    // "1.5", then "-1.5".
    const int a = tenths < 0 ? -tenths : tenths;
    QString t = QString::number(a / 10);
    if (a % 10) t += QLatin1Char('.') + QString::number(a % 10);
    return tenths < 0 ? QLatin1Char('-') + t : t;
}

}  // namespace

// Orientation 1 and any other value leave the position unmirrored. With rows 4, cols 6 and
// orientation 3, (1,2) becomes (4,5).
std::pair<int, int> orientedPosition(int r, int c, int rows, int cols, int orientation) {
    switch (orientation) {
        case 2:
            return {r, cols + 1 - c};
        case 3:
            return {rows + 1 - r, cols + 1 - c};
        case 4:
            return {rows + 1 - r, c};
        default:
            return {r, c};
    }
}

HighPointScan collectHighPoints(const core::Readings& readings, const HighPointGrid& grid,
                                float threshold) {
    HighPointScan scan;
    const int L = grid.layers, C = grid.cols;
    if (L <= 0 || C <= 0) return scan;
    // The product is taken in 64 bits so a large grid cannot overflow int. A silo ignores rows.
    const long long total = grid.silo ? 1LL * C * L : 1LL * grid.rows * C * L;
    const long long visited = std::min<long long>(total, core::kPointSlots);
    // Only the first kPointSlots indices are visited; the rest are reported through the truncated
    // flag.
    scan.truncated = total > core::kPointSlots;
    for (int i = 0; i < visited; ++i) {
        const std::int16_t v = readings[static_cast<std::size_t>(i)];
        if (v == core::kInvalidReading) continue;
        // The comparison is in degrees as float: 312 becomes 31.2 against the threshold.
        if (static_cast<float>(v) / 10.0f < threshold) continue;
        // Layer varies fastest. With C = 3 and L = 5, index 17 gives layer 3, r = 17/15+1 = 2 and
        // c = (17%15)/5+1 = 1.
        HighPoint p{v, 0, 0, i % L + 1};
        if (grid.silo) {
            p.row = 1;
            p.cable = i / L + 1;
        } else {
            const int r = i / (C * L) + 1;
            const int c = (i % (C * L)) / L + 1;
            std::tie(p.row, p.cable) = orientedPosition(r, c, grid.rows, C, grid.orientation);
        }
        scan.points.push_back(p);
    }
    return scan;
}

QString highPointLine(const HighPoint& p) {
    const QString gap(8, QLatin1Char(' '));
    const QString layer = twoDigits(p.layer);
    return QStringLiteral("  ") + degreesText(p.reading).leftJustified(5) + gap + QLatin1Char('(') +
           twoDigits(p.row) + QLatin1Char(',') + twoDigits(p.cable) + QLatin1Char(',') + layer +
           QLatin1Char(')') + gap + QStringLiteral("第") + layer + QStringLiteral("层");
}

QString highPointText(const HighPointScan& scan) {
    struct Group {
        int layer;
        std::vector<QString> lines;  // in visiting order
    };
    std::vector<Group> groups;  // in the order of their first point
    for (const HighPoint& p : scan.points) {
        auto it = std::find_if(groups.begin(), groups.end(),
                               [&](const Group& g) { return g.layer == p.layer; });
        // Groups are kept in the order in which their layer first appears.
        if (it == groups.end()) it = groups.insert(groups.end(), Group{p.layer, {}});
        it->lines.push_back(highPointLine(p));
    }
    QString text;
    for (auto g = groups.rbegin(); g != groups.rend(); ++g) {
        text += kDashes + kCrLf + kDashes + kCrLf;
        for (auto l = g->lines.rbegin(); l != g->lines.rend(); ++l) {
            // Every line ends in CR LF, and each line after the first is preceded by one more,
            // which leaves an empty line between lines.
            if (l != g->lines.rbegin()) text += kCrLf;
            text += *l + kCrLf;
        }
    }
    if (scan.truncated) text += QStringLiteral("仓房测点超过601个，其余测点未列出") + kCrLf;
    return text;
}

}  // namespace settings
