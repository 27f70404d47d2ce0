/*
 * Works out the oblique frame box of a flat storehouse's section views. frameSteps picks drawing
 * steps per row, cable and layer from the view family, display mode and counts, and frameBox turns
 * them into four top corners and a height. placeFrameLines then writes the nine edges and the
 * dashed inner lines into the scene. DrawViewFrame chains the three and stores the steps and the
 * corner B′ in DisplayState, where the text views lay out from them.
 */
#include "display/sections/frame_geometry.h"

#include <algorithm>

#include "common/common.h"

namespace display {

namespace {

// True when v is one of the listed values; the step tables below use it.
bool in(int v, std::initializer_list<int> set) {
    return std::find(set.begin(), set.end(), v) != set.end();
}

// The reference corners of the families.
constexpr double kLeftX = 5520, kTopY = 1800;  // layers and slices
constexpr double kSideX = 8520, kSideY = 900;  // sides: origin 7520 + 1000

}  // namespace

std::optional<FrameSteps> frameSteps(core::Family family, int displayMode, int rows, int cols) {
    // Modes 1 and 3 share the text steps and 2 takes the graphic ones; any other mode returns
    // nothing, so DrawViewFrame leaves the scene as it was.
    const bool text = displayMode == 1 || displayMode == 3;
    const bool graphic = displayMode == 2;
    if (!text && !graphic) return std::nullopt;
    const int c = cols;
    switch (family) {
        case core::Family::Slice:
            // Slice text steps: a row step of 540 with six cables, else 560, with a fixed column
            // step of 180 and layer step of 290.
            if (text) return FrameSteps{c == 6 ? 540.0 : 560.0, 180, 290};
            return FrameSteps{420, 230, 240};
        case core::Family::Side:
            if (text)
                return FrameSteps{120, in(c, {4, 6, 7}) ? 540.0 : c == 8 ? 560.0 : 510.0, 290};
            return FrameSteps{120,
                              c == 6   ? 430.0
                              : c == 7 ? 340.0
                              : c == 4 ? 380.0
                              : c == 8 ? 330.0
                                       : 350.0,
                              240};
        case core::Family::Layer: {
            if (graphic) return FrameSteps{470, c == 6 ? 280.0 : 260.0, 290};
            // Layer text column step by cable count, e.g. 3 cables give 450, 5 give 400, and 9
            // fall through to 330.
            const double q = c == 3             ? 450
                             : c == 2           ? 500
                             : in(c, {4, 5, 8}) ? 400
                             : c == 7           ? 380
                             : c == 6           ? 395
                                                : 330;
            double p = c == 7 ? 600 : 570;
            // Three or four rows widen the row step to 610 whatever the cable count.
            if (rows == 3 || rows == 4) p = 610;
            return FrameSteps{p, q, 340};
        }
        case core::Family::None:
            break;
    }
    return std::nullopt;
}

FrameBox frameBox(core::Family family, const FrameSteps& st, int rows, int cols, int layers) {
    const double P = st.rowStep, Q = st.colStep, H = st.layerStep;
    const int R = rows, C = cols, L = layers;
    FrameBox f;
    switch (family) {
        case core::Family::Slice:
        case core::Family::Layer: {
            // Layer views slant the back edge by 0.8 of the depth, slices by all of it; e.g. a
            // layer view with C = 5 and Q = 400 gives shift = 0.8·4·400 = 1280, so A′ lies 1280
            // twips left of A and 1600 below it.
            const double shift = (family == core::Family::Layer ? 0.8 : 1.0) * (C - 1) * Q;
            f.a = {kLeftX, kTopY};
            f.b = {kLeftX + R * P, kTopY};
            f.a1 = {kLeftX - shift, kTopY + (C - 1) * Q};
            f.b1 = {kLeftX + R * P - shift, kTopY + (C - 1) * Q};
            // A layer box is one layer step shorter than a slice box: with L = 4 and H = 290 the
            // height is 870, against 1160 for a slice.
            f.h = (family == core::Family::Layer ? L - 1 : L) * H;
            break;
        }
        case core::Family::Side:
            f.a = {kSideX, kSideY};
            // Side views run B leftwards from A by the cable width and slant the rows down and to
            // the right, one row step each way per row.
            f.b = {kSideX - C * Q, kSideY};
            f.a1 = {kSideX + (R - 1) * P, kSideY + (R - 1) * P};
            f.b1 = {kSideX - C * Q + (R - 1) * P, kSideY + (R - 1) * P};
            f.h = L * H;
            break;
        case core::Family::None:
            break;
    }
    return f;
}

FrameBox placeFrameLines(ViewScene& sc, core::Family family, const FrameSteps& steps, int R, int C,
                         int L, int shown) {
    // Only lines up to `shown` are made visible; coordinates below may still go to higher lines,
    // which keep whatever visibility they had.
    for (int i = 1; i <= shown; ++i) sc.line(i).visible = true;

    const FrameBox f = frameBox(family, steps, R, C, L);
    const QPointF down(0, f.h);
    auto edge = [&](int i, QPointF from, QPointF to) {
        SceneLine& l = sc.line(i);
        l.from = from;
        l.to = to;
    };
    // Edges 1 to 4 form the top face, 5 and 6 run along the bottom, and 7 to 9 drop from A′, B′
    // and B; no edge drops from A.
    edge(1, f.a, f.a1);
    edge(2, f.a, f.b);
    edge(3, f.b1, f.a1);
    edge(4, f.b, f.b1);
    edge(5, f.a1 + down, f.b1 + down);
    edge(6, f.b1 + down, f.b + down);
    edge(7, f.a1, f.a1 + down);
    edge(8, f.b1, f.b1 + down);
    edge(9, f.b, f.b + down);

    const double P = steps.rowStep, Q = steps.colStep, H = steps.layerStep;
    auto dashed = [&](int i, QPointF from, QPointF to) {
        edge(i, from, to);
        sc.line(i).dashed = true;
        sc.line(i).width = 1;
    };
    if (family == core::Family::Slice) {
        for (int i = 1; i <= C - 2; ++i) {
            const int j = C - 1 - i;
            const QPointF top(f.b.x() - j * Q, f.b.y() + j * Q);
            dashed(9 + i, top, top + down);
        }
    } else if (family == core::Family::Side) {
        for (int i = 1; i <= R - 2; ++i) {
            const int j = R - 1 - i;
            const QPointF top(f.b.x() + j * P, f.b.y() + j * P);
            dashed(9 + i, top, top + down);
        }
    } else {
        // Each inner layer gets two dashed level lines, one across face A′B′ at index 9+i and one
        // across face B′B at L+7+i; with L = 5 these are 10 to 12 and 13 to 15.
        for (int i = 1; i <= L - 2; ++i) {
            const QPointF drop(0, i * H);
            dashed(9 + i, f.a1 + drop, f.b1 + drop);
            dashed(L + 7 + i, f.b1 + drop, f.b + drop);
        }
    }
    return f;
}

void DrawViewFrame(const core::SharedState& s, DisplayState& d) {
    // A silo (CurHouseKind above 0) gets no frame, and the call returns without touching d.
    if (s.CurHouseKind > 0) return;
    const core::Family family = core::familyOf(d.ViewIndex);
    const int R = s.RowCount, C = s.ColCount, L = s.LayerCount;
    const auto steps = frameSteps(family, d.DisplayMode, R, C);
    if (!steps) return;
    d.RowStep = steps->rowStep;
    d.ColStep = steps->colStep;
    d.LayerStep = static_cast<std::int16_t>(steps->layerStep);
    // Counts the dashed lines: C−2 for a slice, R−2 for a side, two per inner layer. The count is
    // clamped at 0 below, so small grids still show the nine edges.
    const int inner = family == core::Family::Slice  ? C - 2
                      : family == core::Family::Side ? R - 2
                                                     : 2 * (L - 2);
    const FrameBox f = placeFrameLines(d.scene, family, *steps, R, C, L, 9 + std::max(inner, 0));
    d.FrameCornerX = f.b1.x();
    // The corner's y is kept as a 16-bit integer, rounded half to even; x stays fractional.
    d.FrameCornerY = static_cast<std::int16_t>(common::roundHalfEven(f.b1.y()));
}

}  // namespace display
