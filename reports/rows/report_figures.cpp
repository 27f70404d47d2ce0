/*
 * Turns the shared storehouse grid and the per-layer figures into what reports print and keep.
 * That covers the grid a builder uses, the refusal when the grid can't be printed, the LayerStats
 * copy and the LiangQTable figure columns. Builders call gridRefusal first, then compute figures
 * with layerFiguresOf, then pass them to storeLayerStats and writeLayerColumns.
 */
#include "reports/rows/report_figures.h"

#include <algorithm>

#include "core/stats/layer_statistics.h"
#include "reports/rows/value_text.h"
#include "reports/session/work_tables.h"

namespace reports {

ReportGrid gridOf(const core::SharedState& s, int kind) {
    // Rows, columns and layers always come from the shared counts; only `kind` varies by caller.
    return {s.RowCount, s.ColCount, s.LayerCount, kind};
}

QString gridRefusal(const core::SharedState& s, const QString& houseName, const ReportGrid& grid) {
    const QString consequence = QStringLiteral("，不能生成报表。请在仓房布点中核对该仓。");
    // A recorded layout problem is told before the size check, so it wins even when the grid fits.
    if (!s.GridProblem.isEmpty()) return s.GridProblem + consequence;
    if (grid.fitsReadings()) return {};
    return QStringLiteral("%1的布点（长/圈数%2、宽/电缆数%3、高/层数%4）超出测温系统的范围")
               .arg(houseName)
               .arg(grid.rows)
               .arg(grid.cols)
               .arg(grid.layers) +
           consequence;
}

const core::LayerFigures& figuresOfLayer(const std::vector<core::LayerFigures>& figures,
                                         int layer) {
    // The static empty layer lets callers hold a reference for any layer index, in range or not.
    static const core::LayerFigures kNone;
    return layer >= 0 && layer < static_cast<int>(figures.size())
               ? figures[static_cast<size_t>(layer)]
               : kNone;
}

void storeLayerStats(core::SharedState& s, const std::vector<core::LayerFigures>& figures,
                     int count) {
    // Example: count 4 with 3 figures stores 3 layers, and slots past n keep their old values.
    const int n =
        std::min({count, static_cast<int>(figures.size()), int(core::LayerStatsTable::kLayers)});
    for (int p = 0; p < n; ++p) {
        const core::LayerFigures& f = figures[static_cast<size_t>(p)];
        s.LayerStats.highest(p) = static_cast<std::int16_t>(f.highest);
        s.LayerStats.lowest(p) = static_cast<std::int16_t>(f.lowest);
        s.LayerStats.indexOfHighest(p) = static_cast<std::int16_t>(f.indexOfHighest);
    }
}

void writeLayerColumns(QVariantList& row, const std::vector<core::LayerFigures>& figures) {
    auto figureText = [](int v, int none) {
        return v == none ? kInvalidText : core::formatTenths(v);
    };
    const int layers = static_cast<int>(figures.size());
    // Only the first four layers have columns. Layer k's highest goes at kMax1 + 2k and its lowest
    // right after.
    for (int k = 0; k < 4 && k < layers; ++k) {
        const core::LayerFigures& f = figures[static_cast<size_t>(k)];
        row[lq::kCengJw1 + k] = f.hasValid() ? core::formatTenths(f.average()) : kInvalidText;
        row[lq::kMax1 + 2 * k] = figureText(f.highest, core::kNoHighest);
        row[lq::kMax1 + 2 * k + 1] = figureText(f.lowest, core::kNoLowest);
    }
    int highest = core::kNoHighest, lowest = core::kNoLowest;
    // The storehouse figures scan every layer, those past the fourth included, and skip the none
    // markers: highests 250, none and 270 give 270.
    for (const core::LayerFigures& f : figures) {
        if (f.highest != core::kNoHighest && (highest == core::kNoHighest || f.highest > highest))
            highest = f.highest;
        if (f.lowest != core::kNoLowest && (lowest == core::kNoLowest || f.lowest < lowest))
            lowest = f.lowest;
    }
    row[lq::kMax] = figureText(highest, core::kNoHighest);
    row[lq::kMin] = figureText(lowest, core::kNoLowest);
    // Only a three-layer grid marks the missing fourth layer; one or two layers leave later
    // columns unset.
    if (layers == 3) {
        row[lq::kCengJw1 + 3] = kNoFourthLayer;
        row[lq::kMax1 + 6] = kNoFourthLayer;
        row[lq::kMax1 + 7] = kNoFourthLayer;
    }
}

}  // namespace reports
