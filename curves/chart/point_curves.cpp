/*
 * Draws the curves of one picked measuring point over a month (mode 4) or a year: inside and
 * outside air temperature, the point's grain temperature and the two humidities. pickedPointOf
 * turns the shared state's pick into shown coordinates and a slot index into the decoded readings,
 * and pointCurveInputOf gathers that with the period settings. drawPointCurves walks the rows in
 * order, decodes each row's blob into the caller's readings buffer and adds one segment per curve
 * that has a value. A missing value breaks a curve, and at the end each curve gets a leader to its
 * legend entry.
 */
#include "curves/chart/point_curves.h"

#include <QPointF>
#include <algorithm>
#include <cmath>
#include <optional>

#include "core/data/temperature_blob.h"
#include "curves/values/curve_loader.h"

namespace curves {

PickedPoint pickedPointOf(const core::SharedState& s) {
    PickedPoint p;
    // Kept at least 1, so the slot arithmetic never multiplies by zero layers.
    const int layers = std::max<int>(1, s.LayerCount);
    if (s.CurHouseKind > 0) {
        p.length = s.PickLength;
        p.width = s.PickWidth;
        p.depth = s.PickDepth;
        // For a house kind above 0, the slot is the whole part of the width times the layers, plus
        // the depth.
        p.slot = int(std::floor(s.PickWidth)) * layers + s.PickDepth;
    } else {
        p.length = s.PickRow;
        p.width = s.PickCol;
        p.depth = s.PickLayer;
        // Row, column and layer count from 1, and the slot counts from 0 with the layer fastest:
        // row 2, column 3, layer 1 with 5 columns and 4 layers gives (1 * 5 + 2) * 4 + 0 = 28.
        p.slot = ((s.PickRow - 1) * s.ColCount + (s.PickCol - 1)) * layers + (s.PickLayer - 1);
    }
    // The orientation mirrors only the shown coordinates, not the slot found above: with 6
    // columns, orientation 2 shows column 2 as 5.
    switch (s.CableOrientation) {
        case 2:
            p.width = s.ColCount - p.width + 1;
            break;
        case 3:
            p.length = s.RowCount - p.length + 1;
            p.width = s.ColCount - p.width + 1;
            break;
        case 4:
            p.length = s.RowCount - p.length + 1;
            break;
        default:
            break;
    }
    return p;
}

PointCurveInput pointCurveInputOf(const core::SharedState& s, int curveMode) {
    PointCurveInput in;
    in.curveMode = curveMode;
    in.houseName = s.CurHouseName;
    in.year = s.CurTestYear;
    in.month = s.CurTestMonth;
    in.monthTestCount = s.MonthTestCount;
    in.yearCurveJoin = s.YearCurveJoin;
    in.unitPoints = s.UnitPoints;
    in.point = pickedPointOf(s);
    return in;
}

std::vector<LegendEntry> pointLegend() {
    return makeLegend({{QStringLiteral("内温"), QColor(255, 0, 0)},
                       {QStringLiteral("外温"), QColor(192, 64, 0)},
                       {QStringLiteral("粮温"), QColor(0, 192, 192)},
                       {QStringLiteral("内湿"), QColor(0, 255, 0)},
                       {QStringLiteral("外湿"), QColor(192, 192, 0)}});
}

QString coordinateBox(const QString& head, double number) {
    // The number is rounded to whole tenths, then split into its whole part and last digit: 123
    // gives 12 and 3, -123 gives -12 and 3.
    const long long n = std::llround(std::nearbyint(number));
    return head + QString::number(n / 10) + QString::number(std::llabs(n % 10)) +
           QStringLiteral(" 点");
}

namespace {

int roundTenths(double v) {
    return int(std::nearbyint(v));
}

// The five values of a row in tenths; no value where the station stored the
// value as not measured or invalid.
struct RowValues {
    std::array<std::optional<int>, 5> v{};
};

RowValues valuesOf(const PointCurveInput& in, const MeasurementRow& row, core::Readings& readings) {
    // The point count is clamped to 0..kPointSlots before decoding.
    const int n = std::clamp(in.unitPoints, 0, core::kPointSlots);
    const auto decoded = core::readTemperatureBlob(row.blob, n);
    // Only the first n slots are overwritten, so after drawing they hold the last row's decoded
    // readings.
    for (int i = 0; i < n; ++i) readings[size_t(i)] = decoded[size_t(i)];
    auto air = [](float column) -> std::optional<int> {
        if (isMissingAir(column)) return std::nullopt;
        // Air columns are multiplied by ten to give tenths: 18.25 gives 182.5, which rounds to
        // 182.
        return roundTenths(double(column) * 10.0);
    };
    RowValues r;
    r.v[0] = air(row.air[kInTemperature]);
    r.v[1] = air(row.air[kOutTemperature]);
    const int slot = in.point.slot;
    // A slot outside the decoded range counts as invalid, so the grain curve breaks there instead
    // of reading past the decoded readings.
    const int reading = slot >= 0 && slot < n ? readings[size_t(slot)] : core::kInvalidReading;
    // Readings are already tenths and are used as they are.
    if (!isMissingReading(reading)) r.v[2] = reading;
    r.v[3] = air(row.air[kInHumidity]);
    r.v[4] = air(row.air[kOutHumidity]);
    return r;
}

// Scale per curve index: the grain curve (2) uses the temperature scale, indexes 3 and 4 the
// humidity scale.
constexpr double kScales[5] = {kTempScale, kTempScale, kTempScale, kHumidScale, kHumidScale};

}  // namespace

CurveDrawing drawPointCurves(const PointCurveInput& in, const std::vector<MeasurementRow>& rows,
                             core::Readings& readings) {
    CurveDrawing d;
    const QString year = QString::number(in.year);
    d.caption = in.houseName + QLatin1Char('-') + year + QLatin1Char('-') + twoDigits(in.month) +
                QStringLiteral(" (") + QString::number(in.point.length) + QLatin1Char(',') +
                QString::number(in.point.width) + QLatin1Char(',') +
                QString::number(in.point.depth) + QLatin1Char(')');
    if (in.curveMode == 4)
        d.title = in.houseName + QStringLiteral("—") + year + QStringLiteral("年") +
                  QString::number(in.month) + QStringLiteral("月仓房温度点变化曲线图");
    else
        d.title = in.houseName + QLatin1Char('-') + year + QStringLiteral("年仓库温度点变化曲线图");
    d.legend = pointLegend();
    d.boxesShown = true;
    d.boxes = {coordinateBox(QStringLiteral("长: "), in.point.length),
               coordinateBox(QStringLiteral("宽: "), in.point.width),
               coordinateBox(QStringLiteral("深: "), in.point.depth)};

    std::array<bool, 5> started{};
    // Whether the curve's previous row had a value: a missing one breaks the
    // curve, and the next value starts afresh with a dot.
    std::array<bool, 5> joined{};
    std::array<QPointF, 5> last{};
    std::array<double, 5> lastExactY{};  // humidity starts take the unrounded Y
    // Counts every row walked, with or without values.
    int accepted = 0;
    int prevMonth = 0;
    for (const auto& row : rows) {
        const QDate date = row.testDate.date();
        // The first row always counts as a new month, since prevMonth starts at 0.
        const bool newMonth = date.month() != prevMonth;
        prevMonth = date.month();
        ++accepted;
        const RowValues r = valuesOf(in, row, readings);
        // The same x as the time axis: 180 twips per day in the month view, 510 per month plus 17
        // per day otherwise.
        const double x = in.curveMode == 4 ? kX0 + 180.0 * date.day()
                                           : kX0 + 510.0 * (date.month() - 1) + 17.0 * date.day();
        for (int k = 0; k < 5; ++k) {
            const auto& v = r.v[size_t(k)];
            if (!v) {
                joined[size_t(k)] = false;
                continue;
            }
            // An inside temperature of 205 tenths gives 7560 - 1435 = 6125.
            const double exactY = kY0 - kScales[k] * *v;
            const double y = std::nearbyint(exactY);
            const bool dot =
                !joined[size_t(k)] || (in.curveMode != 4 && !in.yearCurveJoin && newMonth);
            Segment seg;
            seg.curve = k;
            seg.colour = d.legend[size_t(k)].colour;
            QPointF from(x, y);
            if (!dot) {
                from = last[size_t(k)];
                // Only in the month view: humidity 651 tenths has exact Y 5281.5, and its segment
                // ends at the rounded 5282, but the next segment starts at 5281.5.
                if (in.curveMode == 4 && k >= 3) from.setY(lastExactY[size_t(k)]);
            }
            seg.line = {from.x(), from.y(), x, y};
            d.segments.push_back(seg);
            started[size_t(k)] = true;
            joined[size_t(k)] = true;
            last[size_t(k)] = QPointF(x, y);
            lastExactY[size_t(k)] = exactY;
        }
        // The month view stops after monthTestCount rows; a count of 0 or less never stops it
        // early.
        if (in.curveMode == 4 && accepted == in.monthTestCount) break;
    }
    // A curve without a value in the period starts its leader at 0, 0.
    if (accepted > 0)
        for (int k = 0; k < 5; ++k) {
            // Reached only when at least one row was walked, so with no rows the drawing has no
            // leaders.
            const QPointF p = started[size_t(k)] ? last[size_t(k)] : QPointF(0, 0);
            d.leaders.push_back(leaderTo(d.legend[size_t(k)], p.x(), p.y()));
        }
    return d;
}

}  // namespace curves
