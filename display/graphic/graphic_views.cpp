/*
 * Lays out the dot views of a flat storehouse's sections on scene labels and dots. Each view
 * returns Skipped for a CurHouseKind above 0. It sizes template label 0, sets the grid origin from
 * the frame corner, and moves its family's cursor only for an index of its own family. It then
 * walks the grid, and drawCell places cell k, a blank label with a dot offset from it. The dot's
 * colour comes from PointTemps at ((row·C+cable)·L+layer), with row, cable and layer counted from
 * 0.
 */
#include "display/graphic/graphic_views.h"

#include "common/common.h"
#include "core/stats/section_choice.h"
#include "display/sections/reading_text.h"

namespace display {

namespace {

int rounded(double v) {
    // Rounding is half to even, so 2.5 gives 2 and 3.5 gives 4.
    return static_cast<int>(common::roundHalfEven(v));
}

// One point of a section: its element number, point index and cell.
struct Cell {
    int k = 0, point = 0;
    double left = 0, top = 0;
};

// What one view family sets for every cell.
struct CellLook {
    QPointF dotOffset;
    double width = 0, height = 0;
    CellPointer pointer = CellPointer::Default;
    int cap = kGradientCap;
};

// Places cell k and its dot and colours the dot; false past the last dot or
// the last reading.
bool drawCell(const core::SharedState& s, DisplayState& d, const Cell& c, const CellLook& look) {
    // The bounds check stops before writing past the scene or reading arrays, and cells already
    // placed stay drawn.
    if (c.k < 1 || c.k > kLastDot || c.point < 0 || c.point > kLastPoint) return false;
    SceneLabel& l = d.scene.labels[static_cast<size_t>(c.k)];
    SceneDot& dot = d.scene.dots[static_cast<size_t>(c.k)];
    l.visible = true;
    dot.visible = true;
    dot.left = c.left + look.dotOffset.x();
    dot.top = c.top + look.dotOffset.y();
    // Graphic cells show no text; only their dot carries the reading.
    l.caption.clear();
    l.left = c.left;
    l.top = c.top;
    l.back = colours::kCellLabel;
    l.pointer = look.pointer;
    l.width = look.width;
    l.height = look.height;
    const int v = s.PointTemps[static_cast<size_t>(c.point)];
    // An invalid reading gets a white dot. When readingColour gives nothing, the dot keeps the
    // back it had.
    if (v == core::kInvalidReading) {
        dot.back = colours::kWhite;
    } else if (auto colour =
                   readingColour(v, {s.LowPoint, s.HighPoint, s.GraphGradient, look.cap})) {
        dot.back = *colour;
    }
    return true;
}

// Sizes the template label wdtable(0) and reads back its width and its
// rounded height.
std::pair<double, int> sizeTemplate(DisplayState& d, double width, double height) {
    SceneLabel& tpl = d.scene.labels[0];
    tpl.width = width;
    tpl.height = height;
    // The width comes back as set, and the height comes back rounded. For example, LayerStep 25
    // gives 25/1.5=16.67, which becomes 17.
    return {tpl.width, rounded(tpl.height)};
}

}  // namespace

ViewResult DrawVerticalGraphic(int index, core::SharedState& s, DisplayState& d) {
    if (s.CurHouseKind > 0) return ViewResult::Skipped;
    const int R = s.RowCount, C = s.ColCount, L = s.LayerCount;
    const double P = d.RowStep, Q = d.ColStep;
    const int H = d.LayerStep;
    const auto [w0, hl] = sizeTemplate(d, P / 1.1, H / 1.5);
    d.GridOriginX = d.FrameCornerX - w0;
    d.GridOriginY = d.FrameCornerY;
    if (core::familyOf(index) == core::Family::Slice) {
        // A slice button moves SliceCursor and picks GraphSlice. Indices of other families reuse
        // the stored GraphSlice.
        const core::SectionChoice ch = core::chooseSection(index, d.SliceCursor, C);
        d.SliceCursor = static_cast<std::int16_t>(ch.cursor);
        d.GraphSlice = ch.section;
    }
    // With an empty grid, the origin is still set and the view counts as Drawn with no cells.
    if (R <= 0 || C <= 0) return ViewResult::Drawn;
    const int slice = static_cast<int>(d.GraphSlice);
    // pr is the row step minus 1% of the template width shared over the rows. For example, P=100,
    // R=4, w0=90.9 gives 99.77.
    const double pr = (P * R - 0.01 * w0) / R;
    const int qc = rounded((Q * C - 0.3 * hl) / C);
    const CellLook look{{0, 15}, P / 1.06, H / 1.14, CellPointer::SizeAll, kGradientCap};
    for (int row = 1; row <= R; ++row) {
        for (int layer = 1; layer <= L; ++layer) {
            // For example, with C=5 and L=4, row 2, slice 1, layer 3 gives k=7 and point
            // ((1·5)+1)·4+2=26.
            const Cell c{(row - 1) * L + layer, ((row - 1) * C + slice) * L + layer - 1,
                         d.GridOriginX + slice * qc - (row - 1) * pr,
                         d.GridOriginY - slice * qc + (layer - 1) * static_cast<double>(H)};
            if (!drawCell(s, d, c, look)) return ViewResult::OutOfOrder;
        }
    }
    return ViewResult::Drawn;
}

ViewResult DrawLayerGraphic(int index, core::SharedState& s, DisplayState& d) {
    if (s.CurHouseKind > 0) return ViewResult::Skipped;
    const int R = s.RowCount, C = s.ColCount, L = s.LayerCount;
    const double P = d.RowStep, Q = d.ColStep;
    const int H = d.LayerStep;
    const auto [w0, hl] = sizeTemplate(d, P / 1.1, Q / 1.5);
    d.GridOriginX = d.FrameCornerX - w0;
    // The layer grid starts one rounded template height above the frame corner.
    d.GridOriginY = static_cast<std::int16_t>(d.FrameCornerY - hl);
    if (core::familyOf(index) == core::Family::Layer) {
        const core::SectionChoice ch = core::chooseSection(index, s.CurLayer, L);
        s.CurLayer = static_cast<std::int16_t>(ch.cursor);
        d.GraphLayer = static_cast<std::int16_t>(ch.section);
    }
    if (R <= 0 || C <= 0) return ViewResult::Drawn;
    const int m = d.GraphLayer;
    const double pr = (P * R - 0.3 * w0) / R;
    const int qc = rounded((Q * C - 1.5 * hl) / C);
    const CellLook look{{30, 10}, P / 1.05, Q / 1.4, CellPointer::UpArrow, kGradientCap};
    for (int row = 1; row <= R; ++row) {
        for (int cable = 1; cable <= C; ++cable) {
            // The point index uses the layer m as counted from 0. For example, with C=5 and L=4,
            // row 1, cable 2, m=3 gives k=2 and point 7.
            const Cell c{(row - 1) * C + cable, ((row - 1) * C + cable - 1) * L + m,
                         d.GridOriginX - (row - 1) * pr + 0.8 * (cable - 1) * qc,
                         d.GridOriginY + m * static_cast<double>(H) - (cable - 1) * qc};
            if (!drawCell(s, d, c, look)) return ViewResult::OutOfOrder;
        }
    }
    return ViewResult::Drawn;
}

ViewResult DrawSideGraphic(int index, core::SharedState& s, DisplayState& d) {
    if (s.CurHouseKind > 0) return ViewResult::Skipped;
    const int R = s.RowCount, C = s.ColCount, L = s.LayerCount;
    d.GridOriginX = d.FrameCornerX;
    d.GridOriginY = d.FrameCornerY;
    if (core::familyOf(index) == core::Family::Side) {
        const core::SectionChoice ch = core::chooseSection(index, d.SideCursor, R);
        d.SideCursor = ch.cursor;
        d.GraphRow = ch.section;
    }
    // Narrower than the frame's step; it stays until the next frame.
    if (C == 4) d.ColStep = 300;
    if (C == 8) d.ColStep = 250;
    const double P = d.RowStep, Q = d.ColStep;
    const int H = d.LayerStep;
    const int r = static_cast<int>(d.GraphRow);
    const CellLook look{{0, 23}, Q / 0.95, H / 1.08, CellPointer::UpArrow, kSideGradientCap};
    for (int cable = 1; cable <= C; ++cable) {
        for (int layer = 1; layer <= L; ++layer) {
            // r is the side's row counted from 0, and each row further back shifts the grid up and
            // left by RowStep.
            const Cell c{(cable - 1) * L + layer, (r * C + cable - 1) * L + layer - 1,
                         d.GridOriginX + (cable - 1) * Q - r * P,
                         d.GridOriginY + (layer - 1) * static_cast<double>(H) - r * P};
            if (!drawCell(s, d, c, look)) return ViewResult::OutOfOrder;
        }
    }
    return ViewResult::Drawn;
}

void installGraphicViews(DisplayState& d) {
    // These assignments make graphicViews complete, which is what viewButtonAvailable(2) requires.
    d.graphicViews.vertical = DrawVerticalGraphic;
    d.graphicViews.layer = DrawLayerGraphic;
    d.graphicViews.side = DrawSideGraphic;
}

}  // namespace display
