/*
 * Lays the flat storehouse's readings out as text labels in the layer, vertical-slice and side
 * views. Each Show function returns early for silos and sets the label sizes and grid origin from
 * the frame corner and steps that DrawViewFrame left in DisplayState. It then moves its view's
 * cursor by the view index and writes one label per point through LabelWriter, which fills the
 * caption and background and counts what it wrote. A label or point index out of range ends the
 * view with OutOfOrder, and labels already written stay.
 */
#include "display/sections/text_views.h"

#include "common/common.h"
#include "core/stats/section_choice.h"
#include "display/sections/reading_text.h"

namespace display {

namespace {

enum class Shape { Layer, Vertical, Side };

// Fills label k with the reading of point p (text and colour).
class LabelWriter {
public:
    LabelWriter(const core::SharedState& s, DisplayState& d, Shape shape)
        : s_(s), d_(d), shape_(shape) {}

    // False when k or p lies beyond the view area's labels or the readings.
    bool write(int k, int p, double left, double top, double width, double height) {
        // Label 0 serves as the template, so writing starts at 1; the checks stop indexing past
        // wdtable(153) or PointTemps(600).
        if (k < 1 || k > kLastLabel || p < 0 || p > kLastPoint) return false;
        SceneLabel& l = d_.scene.labels[static_cast<size_t>(k)];
        l.visible = true;
        l.left = left;
        l.top = top;
        l.width = width;
        l.height = height;
        const int v = s_.PointTemps[static_cast<size_t>(p)];
        // An invalid reading shows "无效" on white and skips the colour rule.
        if (v == core::kInvalidReading) {
            l.caption = QStringLiteral("无效");
            l.back = colours::kWhite;
            ++written_;
            return true;
        }
        l.caption = textOf(k, v);
        // Side views use the larger cap of 160. TextColour picks the scheme, and a scheme other
        // than 0 or 1 leaves the background as it was.
        const ColourRule rule{s_.LowPoint, s_.HighPoint, s_.TextColour,
                              shape_ == Shape::Side ? kSideGradientCap : kGradientCap};
        if (auto c = readingColour(v, rule)) l.back = *c;
        ++written_;
        return true;
    }

private:
    QString textOf(int k, int v) const {
        if (d_.DisplayMode == kModeAnalysis) {
            // A count refused for a value no window takes judges no point.
            if (!s_.AlarmProblem.isEmpty()) return QStringLiteral("未知");
            // AlarmStats[0] serves as the alarm temperature in whole degrees.
            return verdictText(v, s_.AlarmLevel, s_.AlarmStats[0], s_.AlarmMargin);
        }
        // Readings are tenths: 255 gives "25.5", and 250 gives "25", which becomes "25.0" below.
        QString text = numberText(v / 10.0);
        // Implausible readings take the text of the label drawn just before.
        const bool implausible = v > 600 || v == 1;
        // Substitution needs a label already written by this writer and never happens at the last
        // label; e.g. a reading of 650 following a label that shows 23.5 also shows 23.5.
        if (s_.SubstituteHighReadings != 0 && implausible && written_ > 0 && k != kLastLabel) {
            text = d_.scene.labels[static_cast<size_t>(k - 1)].caption;
            // A predecessor that shows no number ("无效") is taken as it stands.
            bool number = false;
            text.toDouble(&number);
            if (!number) return text;
        }
        if (!text.contains(QLatin1Char('.'))) text += QStringLiteral(".0");
        // Only the layer view puts the zero back, so 5 goes from ".5" to "0.5".
        if (shape_ == Shape::Layer) text = withLeadingZero(text);
        return text;
    }

    const core::SharedState& s_;
    DisplayState& d_;
    Shape shape_;
    int written_ = 0;
};

int rounded(double v) {
    return static_cast<int>(common::roundHalfEven(v));
}

}  // namespace

ViewResult ShowLayerText(int index, core::SharedState& s, DisplayState& d) {
    if (s.CurHouseKind > 0) return ViewResult::Skipped;
    const int R = s.RowCount, C = s.ColCount, L = s.LayerCount;
    // With 3 cables the template height comes from 350, but the layout uses 390, set below; 2
    // cables use 335 for both.
    if (C == 3) d.ColStep = 350;
    if (C == 2) d.ColStep = 335;
    SceneLabel& tpl = d.scene.labels[0];
    tpl.width = d.RowStep / 1.14;
    tpl.height = d.ColStep / 1.5;
    const double tw = tpl.width;
    const int th = rounded(tpl.height);
    // More than five layers or ten cables leaves the view unwritten, though the template size has
    // already changed.
    if (L > 5 || C > 10) return ViewResult::Skipped;

    // e lowers every even row and raises the grid origin: 20 twips with two cables, 35 otherwise.
    const int e = C == 2 ? 20 : 35;
    d.GridOriginX = d.FrameCornerX - tw;
    d.GridOriginY = static_cast<std::int16_t>(d.FrameCornerY - th - e);
    // The layer cursor lives in SharedState, unlike the slice and side cursors in DisplayState.
    const core::SectionChoice ch = core::chooseSection(index, s.CurLayer, L);
    s.CurLayer = static_cast<std::int16_t>(ch.cursor);
    const int layer = ch.section;

    if (C == 4) d.ColStep = 370;
    if (C == 3) d.ColStep = 390;
    if (C == 8) d.ColStep = 320;
    // S spreads the rows, e.g. R = 4 and RowStep 610 give tw ≈ 535.1 and S = (2440 − 240.8)/4 ≈
    // 549.8.
    const double S = R > 0 ? (R * d.RowStep - 0.45 * tw) / R : 0;
    const int D = C > 0 ? rounded((C * d.ColStep - 1.5 * th) / C) : 0;
    const double width = d.RowStep / 1.12;
    const double height = d.ColStep / (C == 3 ? 1.6 : C == 2 ? 1.75 : 1.45);

    LabelWriter w(s, d, Shape::Layer);
    for (int i = 1; i <= R; ++i) {
        for (int j = 1; j <= C; ++j) {
            // Labels run row by row and cable by cable; the point adds the layer within that
            // cable's run of L readings.
            const int k = (i - 1) * C + j;
            const int p = ((i - 1) * C + j - 1) * L + layer;
            // Each row steps left by S, and each cable steps right by 0.8·D and up by D, which
            // gives the oblique layout.
            const double left = d.GridOriginX - (i - 1) * S + 0.8 * (j - 1) * D;
            const double top =
                d.GridOriginY + layer * d.LayerStep - (j - 1) * D + (i % 2 == 0 ? e : 0);
            if (!w.write(k, p, left, top, width, height)) return ViewResult::OutOfOrder;
        }
    }
    return ViewResult::Drawn;
}

ViewResult ShowVerticalText(int index, core::SharedState& s, DisplayState& d) {
    if (s.CurHouseKind > 0) return ViewResult::Skipped;
    const int R = s.RowCount, C = s.ColCount, L = s.LayerCount;
    SceneLabel& tpl = d.scene.labels[0];
    tpl.width = d.RowStep / 1.08;
    tpl.height = d.LayerStep / 1.5;
    const double tw = tpl.width;
    const int th = rounded(tpl.height);
    d.GridOriginX = d.FrameCornerX - tw;
    d.GridOriginY = d.FrameCornerY;
    const core::SectionChoice ch = core::chooseSection(index, d.SliceCursor, C);
    d.SliceCursor = static_cast<std::int16_t>(ch.cursor);
    const int slice = ch.section;

    const double S = R > 0 ? (R * d.RowStep - 0.01 * tw) / R : 0;
    const int D = C > 0 ? rounded((C * d.ColStep - 0.3 * th) / C) : 0;
    const double width = d.RowStep / 1.05;
    const double height = d.LayerStep / 1.23;

    LabelWriter w(s, d, Shape::Vertical);
    for (int i = 1; i <= R; ++i) {
        for (int k = 1; k <= L; ++k) {
            const int label = (i - 1) * L + k;
            // The slice fixes the cable, e.g. row 2, slice 1, layer 3 with C = 6 and L = 4 is
            // ((1·6)+1)·4+2 = 30.
            const int p = ((i - 1) * C + slice) * L + k - 1;
            // Each slice shifts the column right and up by D, each row shifts it left by S, and
            // each layer moves down by LayerStep.
            const double left = d.GridOriginX + slice * D - (i - 1) * S;
            const double top = d.GridOriginY - slice * D + (k - 1) * d.LayerStep;
            if (!w.write(label, p, left, top, width, height)) return ViewResult::OutOfOrder;
        }
    }
    return ViewResult::Drawn;
}

ViewResult ShowSideText(int index, core::SharedState& s, DisplayState& d) {
    if (s.CurHouseKind > 0) return ViewResult::Skipped;
    const int R = s.RowCount, C = s.ColCount, L = s.LayerCount;
    d.GridOriginX = d.FrameCornerX;
    d.GridOriginY = d.FrameCornerY;
    const core::SectionChoice ch = core::chooseSection(index, d.SideCursor, R);
    d.SideCursor = ch.cursor;
    const int row = ch.section;

    // With eight cables the label is one twip narrower before the 1.06 divisor.
    const double width = (C == 8 ? d.ColStep - 1 : d.ColStep) / 1.06;
    const double height = d.LayerStep / 1.2;
    LabelWriter w(s, d, Shape::Side);
    for (int i = 1; i <= C; ++i) {
        for (int k = 1; k <= L; ++k) {
            const int label = (i - 1) * L + k;
            const int p = (row * C + i - 1) * L + k - 1;
            // Each row moves the whole grid left and up by RowStep, following the frame's slant.
            const double left = d.GridOriginX + (i - 1) * d.ColStep - row * d.RowStep;
            const double top = d.GridOriginY + (k - 1) * d.LayerStep - row * d.RowStep;
            if (!w.write(label, p, left, top, width, height)) return ViewResult::OutOfOrder;
        }
    }
    return ViewResult::Drawn;
}

}  // namespace display
