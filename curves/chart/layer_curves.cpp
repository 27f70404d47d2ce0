/*
 * Turns the loaded curve tables into a CurveDrawing of the layer curves: five fixed air and grain
 * curves, then one average per layer. drawLayerCurves takes one month's entries or walks the
 * months of a year or quarter, maps each entry's day to an x in twips, and feeds every value
 * through one point routine that joins a curve, breaks it at a missing value or restarts it with a
 * dot. Per-curve state carries the last point across entries, and at the end each curve gets a
 * leader from its last point to its legend entry.
 */
#include "curves/chart/layer_curves.h"

#include <QPointF>
#include <algorithm>

namespace curves {

QColor layerColour(int layer) {
    // The clamp keeps high layers in range: layer 9 gives 390 → 255 red, 60 green, 350 → 255 blue.
    auto c = [](int v) { return std::clamp(v, 0, 255); };
    return QColor(c(120 + 30 * layer), c(240 - 20 * layer), c(80 + 30 * layer));
}

std::vector<LegendEntry> layerLegend(int layerCount) {
    std::vector<std::pair<QString, QColor>> curves = {
        {QStringLiteral("内温"), QColor(255, 0, 0)},
        {QStringLiteral("外温"), QColor(192, 64, 0)},
        {QStringLiteral("内湿"), QColor(0, 192, 192)},
        {QStringLiteral("外湿"), QColor(0, 255, 0)},
        {QStringLiteral("粮均温"), QColor(192, 192, 0)},
    };
    // Layer curves follow the five fixed ones, so layer L has legend index L + 4, which curveValue
    // reads back as layers[c - 5].
    for (int L = 1; L <= layerCount; ++L)
        curves.push_back({QString::number(L) + QStringLiteral("层均温"), layerColour(L)});
    return makeLegend(curves);
}

namespace {

// Value and scale of curve index c (0-based legend index) in an entry.
std::pair<CurveValue, double> curveValue(const CurveEntry& e, int c) {
    switch (c) {
        case 0:
            return {e.air[kInTemperature], kTempScale};
        case 1:
            return {e.air[kOutTemperature], kTempScale};
        case 2:
            return {e.air[kInHumidity], kHumidScale};
        case 3:
            return {e.air[kOutHumidity], kHumidScale};
        case 4:
            return {e.grain, kTempScale};
        default: {
            // A layer the entry has no value for yields an empty CurveValue, which breaks the
            // curve like a missing reading.
            const size_t L = size_t(c - 5);
            return {L < e.layers.size() ? e.layers[L] : CurveValue(), kTempScale};
        }
    }
}

const char16_t* const kQuarterTitles[4] = {u"第一季度仓温变化曲线图", u"第二季度仓温变化曲线图",
                                           u"第三季度仓温变化曲线图", u"第四季度仓温变化曲线图"};

}  // namespace

CurveDrawing drawLayerCurves(const LayerCurveInput& in, const CurveTables& t) {
    CurveDrawing d;
    // Five fixed curves plus one per layer.
    const int curveCount = in.layerCount + 5;
    const QString year = QString::number(in.year);
    d.legend = layerLegend(in.layerCount);
    std::vector<bool> started(size_t(curveCount), false);
    // Whether the curve's last entry had a value: a missing one breaks the
    // curve, and the next value starts afresh with a dot.
    std::vector<bool> joined(size_t(curveCount), false);
    std::vector<QPointF> last(static_cast<size_t>(curveCount));

    auto addPoint = [&](int c, double x, const CurveEntry& entry, bool dot) {
        const auto [v, scale] = curveValue(entry, c);
        // An empty value draws nothing and makes the next value begin a new run.
        if (!v) {
            joined[size_t(c)] = false;
            return;
        }
        const double y = valueY(*v, scale);
        Segment seg;
        seg.curve = c;
        seg.colour = d.legend[size_t(c)].colour;
        // A zero-length segment marks a dot at a run's first point; any other segment runs on from
        // the curve's previous point.
        const QPointF from = dot || !joined[size_t(c)] ? QPointF(x, y) : last[size_t(c)];
        seg.line = {from.x(), from.y(), x, y};
        d.segments.push_back(seg);
        last[size_t(c)] = QPointF(x, y);
        started[size_t(c)] = true;
        joined[size_t(c)] = true;
    };

    if (in.curveMode == 1) {
        d.caption = QStringLiteral(" ") + in.houseName + QLatin1Char('-') + year +
                    QLatin1Char('-') + twoDigits(in.month);
        d.title = in.houseName + QLatin1Char('-') + year + QStringLiteral("年") +
                  QString::number(in.month) + QStringLiteral("月层仓温变化曲线图");
        // The month is clamped to 0..12 before indexing months.
        const auto& entries = t.months[size_t(std::clamp(in.month, 0, 12))];
        // Curves run in the outer loop, so each curve's entries are drawn in a row, and e == 0
        // puts a dot at the month's first entry (day 10 sits at X0 + 1800).
        for (int c = 0; c < curveCount; ++c)
            for (size_t e = 0; e < entries.size(); ++e)
                addPoint(c, kX0 + 180.0 * entries[e].day, entries[e], e == 0);
    } else {
        d.caption = in.houseName + QLatin1Char('-') + year + QStringLiteral("年度");
        d.title = d.caption;
        int first = 1, lastMonth = 12;
        if (in.curveMode == 5) {
            // Month 5 gives q = 1, so the quarter covers months 4 to 6.
            const int q = (std::clamp(in.month, 1, 12) - 1) / 3;
            first = 3 * q + 1, lastMonth = first + 2;
            d.title += QString::fromUtf16(kQuarterTitles[q]);
            d.relabelQuarter = true;
            // For that quarter the first two long-tick labels become months 5 and 6.
            d.quarterLabels = {QString::number(first + 1) + QStringLiteral("月"),
                               QString::number(first + 2) + QStringLiteral("月")};
        } else {
            d.title += QStringLiteral("仓温变化曲线图");
        }
        for (int m = first; m <= lastMonth; ++m) {
            const auto& entries = t.months[size_t(m)];
            for (int c = 0; c < curveCount; ++c)
                for (size_t e = 0; e < entries.size(); ++e) {
                    // Quarter: 2025 twips a month and 67.5 a day, so day 10 of the quarter's
                    // second month is X0 + 2025 + 675; year: 510 and 17, so March 10 is X0 + 1020
                    // + 170.
                    const double x = in.curveMode == 5
                                         ? kX0 + 2025.0 * (m - first) + 67.5 * entries[e].day
                                         : kX0 + 510.0 * (m - 1) + 17.0 * entries[e].day;
                    // Months are the outer loop here, so a curve's last point carries into the
                    // next month; without yearCurveJoin each month's first entry still restarts
                    // with a dot.
                    addPoint(c, x, entries[e], !in.yearCurveJoin && e == 0);
                }
        }
    }
    for (int c = 0; c < curveCount; ++c) {
        // A curve with no value in the period gets a leader from 0, 0.
        const QPointF p = started[size_t(c)] ? last[size_t(c)] : QPointF(0, 0);
        d.leaders.push_back(leaderTo(d.legend[size_t(c)], p.x(), p.y()));
    }
    return d;
}

}  // namespace curves
