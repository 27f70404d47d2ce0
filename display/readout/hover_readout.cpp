#include "display/readout/hover_readout.h"

#include <cmath>

#include "common/common.h"
#include "core/lookups/lookup_support.h"
#include "core/values/storehouse_values.h"
#include "display/sections/reading_text.h"

namespace display {

namespace {

double rounded(double v) {
    return common::roundHalfEven(v);
}

// One blend along an axis of the cell: p the pointer's offset in metres,
// half the half spacing; low/high the neighbours' readings (nothing outside
// the grid). A point first or last along the axis is not blended.
double blend(int v, double p, double half, bool endPoint, std::optional<int> low,
             std::optional<int> high) {
    double b = v;
    if (!endPoint) {
        if (p < half && low && *low != core::kInvalidReading)
            b = v + (*low - v) * (half - p) / (2 * half);
        else if (p > half && high && *high != core::kInvalidReading)
            b = v + (*high - v) * (p - half) / (2 * half);
    }
    return rounded(b);
}

// The readout writes numbers in their ordinary decimal form, with the zero
// before the point.
QString decimalText(double v) {
    return withLeadingZero(numberText(v));
}

}  // namespace

QString metresText(double v) {
    return decimalText(v).left(4) + QStringLiteral("米");
}

QString metresText(float v) {
    return withLeadingZero(singleText(v)).left(4) + QStringLiteral("米");
}

namespace {

// The cell under the pointer: row, cable and layer of label k in the shown
// section.
struct Cell {
    int r = 0, c = 0, l = 0;
};

std::optional<Cell> cellOfLabel(const core::SharedState& s, const DisplayState& d, int k) {
    const int R = s.RowCount, C = s.ColCount, N = s.LayerCount;
    Cell p;
    switch (d.SectionKind) {
        case kKindSlice:
            p = {(k - 1) / N, static_cast<int>(d.GraphSlice), (k - 1) % N};
            break;
        case kKindLayer:
            p = {(k - 1) / C, (k - 1) % C, d.GraphLayer};
            break;
        case kKindSide:
            p = {static_cast<int>(d.GraphRow), (k - 1) / N, (k - 1) % N};
            break;
        default:
            return std::nullopt;
    }
    if (p.r < 0 || p.r >= R || p.c < 0 || p.c >= C || p.l < 0 || p.l >= N) return std::nullopt;
    return p;
}

// A reading of the grid; nothing outside it or past the reading arrays.
std::optional<int> readingAt(const core::SharedState& s, int row, int cable, int layer) {
    const int R = s.RowCount, C = s.ColCount, N = s.LayerCount;
    if (row < 0 || row >= R || cable < 0 || cable >= C || layer < 0 || layer >= N)
        return std::nullopt;
    const int p = (row * C + cable) * N + layer;
    if (p > kLastPoint) return std::nullopt;
    return s.PointTemps[static_cast<size_t>(p)];
}

// Length, width and depth texts of the pointer at (fx, fy), fractions of the
// cell, with the cables' orientation mirroring length and width.
void writePosition(const core::SharedState& s, const DisplayState& d, Cell p, double fx, double fy,
                   ReadoutTexts& t) {
    const int R = s.RowCount, C = s.ColCount, N = s.LayerCount;
    const int kind = d.SectionKind;
    const double L = s.HouseLength, W = s.HouseWidth;
    const float H = s.HouseHeight;
    if (!(L > 0 && W > 0 && H > 0)) return;  // sizes refused: no position
    const double a = L / R, b = W / C;
    const double layerDepth = static_cast<double>(H) / N;

    double length = 0, width = 0, depth = 0;
    switch (kind) {
        case kKindSlice:
            length = (p.r + 1) * a - fx * a;
            width = (d.GraphSlice + 1) * b;
            depth = static_cast<double>(H) / (0.9 * N) * fy + layerDepth * p.l;
            break;
        case kKindLayer:
            length = (p.r + 1) * a - fx * a;
            width = (p.c + 1) * b - fy * b;
            depth = layerDepth * (d.GraphLayer + 1);
            break;
        default:
            length = (d.GraphRow + 1) * a;
            width = p.c * b + fx * b;
            depth = static_cast<double>(H) / (0.93 * N) * fy + layerDepth * p.l;
            break;
    }
    // A mirrored value near the far wall reads 0 (below 0.1 in slices and
    // layers, below 0 in sides).
    auto mirrored = [&](double v) {
        if (kind == kKindSide) return v < 0 ? 0.0 : v;
        return v < 0.1 ? 0.0 : v;
    };
    const int o = s.CableOrientation;
    if (o >= 1 && o <= 4) {
        if (o <= 2)
            length = std::min(length, L);
        else
            length = mirrored(L - length);
        if (o == 1 || o == 4)
            width = std::min(width, W);
        else
            width = mirrored(kind == kKindSlice ? W - d.GraphSlice * b : W - width);
        t.length = metresText(length);
        t.width = metresText(width);
    } else {
        t.length = t.width = QStringLiteral("米");
    }
    float depthSingle = static_cast<float>(depth);
    if (depthSingle > H) depthSingle = H;
    t.depth = metresText(depthSingle);
}

// The reading v of cell p blended towards its neighbours along the two axes
// of the section, the two blends averaged (gradient colours on).
double blendedReading(const core::SharedState& s, const DisplayState& d, Cell p, int v, double fx,
                      double fy) {
    const int R = s.RowCount, C = s.ColCount, N = s.LayerCount;
    const float H = s.HouseHeight;
    const double a = s.HouseLength / R, b = s.HouseWidth / C;
    const double layerHalf = static_cast<double>(H) / N / 2;
    const bool endLayer = p.l == 0 || p.l == N - 1;
    const bool endRow = p.r == 0 || p.r == R - 1;
    const bool endCable = p.c == 0 || p.c == C - 1;
    auto at = [&](int row, int cable, int layer) { return readingAt(s, row, cable, layer); };
    double first = 0, second = 0;
    switch (d.SectionKind) {
        case kKindSlice:
            first = blend(v, static_cast<double>(H) / (0.9 * N) * fy, layerHalf, endLayer,
                          at(p.r, p.c, p.l - 1), at(p.r, p.c, p.l + 1));
            second = blend(v, fx * a, a / 2, endRow, at(p.r + 1, p.c, p.l), at(p.r - 1, p.c, p.l));
            break;
        case kKindLayer:
            first = blend(v, fy * b, b / 2, endCable, at(p.r, p.c - 1, p.l), at(p.r, p.c + 1, p.l));
            second = blend(v, fx * a, a / 2, endRow, at(p.r + 1, p.c, p.l), at(p.r - 1, p.c, p.l));
            break;
        default:
            first = blend(v, static_cast<double>(H) / (0.93 * N) * fy, layerHalf, endLayer,
                          at(p.r, p.c, p.l - 1), at(p.r, p.c, p.l + 1));
            second =
                blend(v, fx * b, b / 2, endCable, at(p.r, p.c + 1, p.l), at(p.r, p.c - 1, p.l));
            break;
    }
    return rounded((first + second) / 2);
}

}  // namespace

std::optional<ReadoutTexts> readoutAt(const core::SharedState& s, const DisplayState& d, int k,
                                      double x, double y, double w, double h) {
    if (s.RowCount <= 0 || s.ColCount <= 0 || s.LayerCount <= 0 || w == 0 || h == 0 || k < 1)
        return std::nullopt;
    const auto cell = cellOfLabel(s, d, k);
    if (!cell) return std::nullopt;
    const auto v = readingAt(s, cell->r, cell->c, cell->l);
    if (!v) return std::nullopt;

    const double fx = x / w, fy = y / h;
    ReadoutTexts t;
    writePosition(s, d, *cell, fx, fy, t);
    if (*v == core::kInvalidReading) {
        t.temperature = QStringLiteral("无效");
        return t;
    }
    if (x == 0 || y == 0) return t;
    if (s.GraphGradient != 1) {
        t.temperature = decimalText(*v / 10.0);
        return t;
    }
    t.temperature = decimalText(blendedReading(s, d, *cell, *v, fx, fy) / 10.0);
    return t;
}

void GetHouseSize(std::int16_t houseNo, core::SharedState& s,
                  const std::function<void(const QString&)>& message) {
    auto& rs = s.data.RsStoreHouse;
    if (core::detail::noRows(rs)) {
        message(kStoreHouseEmptyText);
        return;
    }
    namespace sh = core::values::storehouse;
    for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
        if (core::detail::fieldEquals(rs->field(0), houseNo)) {
            // A size no storehouse has places no point: it is told, and the
            // readout shows no position (nor for a size not filled in).
            for (const core::values::ColumnRule& c : {sh::kLength, sh::kWidth, sh::kHeight}) {
                const QVariant v = rs->field(c.position);
                if (c.fits(v) && !core::values::isMissing(v)) continue;
                if (!c.fits(v))
                    message(c.refusal(v, core::values::houseOwner(rs->field(1).toString())) +
                            QStringLiteral("，不能显示测点的位置。"));
                s.HouseLength = s.HouseWidth = 0;
                s.HouseHeight = 0;
                return;
            }
            s.HouseLength = rs->field(3).toDouble();
            s.HouseWidth = rs->field(4).toDouble();
            s.HouseHeight = rs->field(5).toFloat();
            return;
        }
    }
    message(kNoSuchHouseText);
}

HoverReadout::Move HoverReadout::move(core::SharedState& s, const DisplayState& d, int k, double x,
                                      double y, double w, double h,
                                      const std::function<void(const QString&)>& message) {
    if (!looked_ || houseNo_ != s.CurHouseNo || testTime_ != s.CurTestTime) {
        looked_ = true;
        houseNo_ = s.CurHouseNo;
        testTime_ = s.CurTestTime;
        GetHouseSize(s.CurHouseNo, s, message);
    }
    Move m;
    if (d.DisplayMode == kModeText) return m;
    m.pointer = Pointer::Custom;
    if (d.DisplayMode != kModeGraphic) return m;
    m.texts = readoutAt(s, d, k, x, y, w, h);
    return m;
}

}  // namespace display
