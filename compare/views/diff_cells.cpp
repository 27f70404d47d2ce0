/*
 * Places the difference cells of the three view families on the difference scene. Each Show
 * function sizes the prototype label 0 from the steps that DrawDiffFrame stored, sets the cell
 * origin from the frame corner, and chooses its section with chooseSection and a cursor. It then
 * walks the grid, placing each cell at an oblique offset with the difference at index ((row * C) +
 * column) * L + layer, so layers vary fastest. Cells are numbered from 1; label 0 serves only as
 * the prototype.
 */
#include "compare/views/diff_cells.h"

#include <exception>

#include "common/common.h"
#include "core/stats/section_choice.h"
#include "display/sections/reading_text.h"

namespace compare {

namespace {

namespace colours = display::colours;

// The point's difference; 32767 for an index outside the difference set
// (a grid larger than the set the comparison computed).
int diffAt(const core::SharedState& s, int index) {
    if (index < 0 || index >= static_cast<int>(s.DiffTemps.size())) return core::kInvalidReading;
    return s.DiffTemps[static_cast<size_t>(index)];
}

// Shows cell n at its place with the point's difference.
void putCell(DiffViewState& v, int n, double left, double top, double width, double height,
             int diff, const QColor& invalidBack) {
    // Cell numbers come from the caller's grid walk, so each grid point has its own label.
    display::SceneLabel& l = v.scene.label(n);
    l.visible = true;
    l.left = left;
    l.top = top;
    l.width = width;
    l.height = height;
    l.caption = diffText(diff);
    // The caller chooses the colour for invalid cells; diffColour colours the valid ones.
    l.back = diff == core::kInvalidReading ? invalidBack : diffColour(diff);
}

// Rounds half to even: 2.5 gives 2 and 3.5 gives 4.
int roundWhole(double x) {
    return static_cast<int>(common::roundHalfEven(x));
}

}  // namespace

QString diffText(int v) {
    // The 32767 check comes before formatting, so the marker is never printed as a number.
    if (v == core::kInvalidReading) return QStringLiteral("无效");
    return display::withLeadingZero(display::tenthsText(v));
}

void ShowLayerDiffs(int code, core::SharedState& s, DiffViewState& v) {
    const int R = s.RowCount, C = s.ColCount, L = s.LayerCount;
    // These ColStep values for 3 and 2 columns size the prototype. For C == 3 the cells are later
    // spaced with 390, not 350.
    if (C == 3) v.ColStep = 350;
    if (C == 2) v.ColStep = 335;
    display::SceneLabel& proto = v.scene.label(0);
    proto.width = v.RowStep / 1.14;
    proto.height = v.ColStep / 1.5;
    const double w0 = proto.width;
    const int h0 = roundWhole(proto.height);
    // f sets both the extra gap between origin and frame and the downward stagger of even rows: 20
    // for two columns, 35 otherwise.
    const int f = C == 2 ? 20 : 35;
    v.CellOriginX = v.FrameCornerX - w0;
    v.CellOriginY = static_cast<std::int16_t>(v.FrameCornerY - h0 - f);

    const core::SectionChoice layer = core::chooseSection(code, s.CurLayer, L);
    // Only codes 15 and 16 store the cursor back; other layer codes show their layer without
    // moving it.
    if (code == 15 || code == 16) s.CurLayer = static_cast<std::int16_t>(layer.cursor);
    const int g = layer.section;

    if (C == 4) v.ColStep = 370;
    if (C == 3) v.ColStep = 390;
    if (C == 8) v.ColStep = 320;
    // The row step, shrunk by 0.45 * w0 / R. With R=4 and RowStep 500, w0 ≈ 438.6, so p ≈ (2000 -
    // 197.4) / 4 ≈ 450.65.
    const double p = (R * v.RowStep - 0.45 * w0) / R;
    const int q = roundWhole((C * v.ColStep - 1.5 * h0) / C);
    const double width = v.RowStep / 1.12;
    const double height = C == 3 ? v.ColStep / 1.6 : C == 2 ? v.ColStep / 1.75 : v.ColStep / 1.45;
    for (int i = 1; i <= R; ++i) {
        for (int j = 1; j <= C; ++j) {
            // Each row moves left by p. Each column moves right by 0.8q and up by q, layer g moves
            // down by g * LayerStep, and even rows drop by f.
            const double left = v.CellOriginX - (i - 1) * p + 0.8 * (j - 1) * q;
            const double top =
                double(g) * v.LayerStep + v.CellOriginY - (j - 1) * q + (i % 2 == 0 ? f : 0);
            // With C=4, L=5, g=1, i=2 and j=3, the index is ((1*4)+2)*5+1 = 31.
            const int index = ((i - 1) * C + (j - 1)) * L + g;
            putCell(v, (i - 1) * C + j, left, top, width, height, diffAt(s, index),
                    colours::kWhite);
        }
    }
}

void ShowSliceDiffs(int code, core::SharedState& s, CompareState& c, DiffViewState& v) {
    const int R = s.RowCount, C = s.ColCount, L = s.LayerCount;
    display::SceneLabel& proto = v.scene.label(0);
    proto.width = v.RowStep / 1.08;
    proto.height = double(v.LayerStep) / 1.5;
    const double w0 = proto.width;
    const int h0 = roundWhole(proto.height);
    v.CellOriginX = v.FrameCornerX - w0;
    v.CellOriginY = v.FrameCornerY;

    const core::SectionChoice slice = core::chooseSection(code, c.SliceCursor, C);
    // Only codes 12 and 13 store the slice cursor back.
    if (code == 12 || code == 13) c.SliceCursor = static_cast<std::int16_t>(slice.cursor);
    const int b = slice.section;

    const double p = (R * v.RowStep - 0.01 * w0) / R;
    const int shift = roundWhole((C * v.ColStep - 0.3 * h0) / C);
    const double width = v.RowStep / 1.05;
    const double height = double(v.LayerStep) / 1.23;
    for (int i = 1; i <= R; ++i) {
        for (int j = 1; j <= L; ++j) {
            // Slice b shifts every cell right and up by b * shift, following the oblique depth of
            // the frame.
            const double left = v.CellOriginX + b * shift - (i - 1) * p;
            const double top = double(j - 1) * v.LayerStep + v.CellOriginY - b * shift;
            // Fixes column b and walks rows and layers. With C=4, L=5, b=2, i=1 and j=3, the index
            // is (0+2)*5+2 = 12.
            const int index = ((i - 1) * C + b) * L + (j - 1);
            putCell(v, (i - 1) * L + j, left, top, width, height, diffAt(s, index),
                    colours::kYellow);
        }
    }
}

bool ShowSideDiffs(int code, core::SharedState& s, CompareState& c, DiffViewState& v) {
    try {
        const int R = s.RowCount, C = s.ColCount, L = s.LayerCount;
        display::SceneLabel& proto = v.scene.label(0);
        proto.width = v.ColStep / 1.2;
        proto.height = double(v.LayerStep) / 1.5;
        v.CellOriginX = v.FrameCornerX;
        v.CellOriginY = v.FrameCornerY;

        const core::SectionChoice side = core::chooseSection(code, c.SideCursor, R);
        // Unlike the other two families, the side cursor is stored for every code.
        c.SideCursor = side.cursor;
        const int a = side.section;

        // With eight columns the width comes from ColStep - 1.
        const double width = C == 8 ? (v.ColStep - 1) / 1.06 : v.ColStep / 1.06;
        const double height = double(v.LayerStep) / 1.2;
        for (int i = 1; i <= C; ++i) {
            for (int j = 1; j <= L; ++j) {
                const double left = v.CellOriginX + (i - 1) * v.ColStep - a * v.RowStep;
                const double top = v.CellOriginY + (j - 1) * v.LayerStep - a * v.RowStep;
                // Fixes row a. With C=4, L=5, a=1, i=2 and j=3, the index is (4+1)*5+2 = 27.
                const int index = (a * C + i - 1) * L + j - 1;
                putCell(v, (i - 1) * L + j, left, top, width, height, diffAt(s, index),
                        colours::kYellow);
            }
        }
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace compare
