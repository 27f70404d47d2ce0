/*
 * Drives the silo window's scene through four modes. The layer view places each cable's value
 * labels from stored coordinates. The all-cables view lays labels out under heading rows. The
 * comparison view shows DiffTemps, and the marker mode lets cable positions be dragged. Form_Load
 * fixes comparison or normal mode once. The button and edit handlers then move between views
 * through SiloLayer, SiloAllCables and MarkerEditOn, and return what the caller must open or
 * print. An edited reading is saved through SiloStore, and PointTemps is restored in memory if
 * that save throws.
 */
#include "display/silo/silo_view.h"

#include <stdexcept>

#include "core/lookups/test_time.h"
#include "core/values/unit_type.h"
#include "display/sections/reading_figures.h"
#include "display/sections/reading_text.h"

namespace display::silo {

// The layer rings start at 360 × k, the same tops layerRingTops gives for layer 0.
SiloScene::SiloScene() {
    for (int k = 0; k < kOvalSizes; ++k) {
        Shape1[static_cast<size_t>(bottomOval(k))].top = kDesignBottomTop + 360 * k;
        Shape1[static_cast<size_t>(layerRing(k))].top = 360 * k;
        Shape1[static_cast<size_t>(topOval(k))].top = topOutlineTop(k);
    }
}

SiloView::SiloView(core::SharedState& s, SiloStore& store) : s_(s), store_(store) {}

int SiloView::pointCount() const {
    // The product is narrowed to 16 bits, so a large grid can come out negative or small. gridFits
    // refuses negative counts and counts above kMaxSiloPoints.
    return static_cast<std::int16_t>(s_.LayerCount * s_.ColCount);
}

bool SiloView::gridFits() const {
    const int n = pointCount();
    return n >= 0 && n <= kMaxSiloPoints;
}

ValueLabel* SiloView::label(int i) {
    if (i < 0 || i >= kValueLabels) return nullptr;
    return &scene.Label50[static_cast<size_t>(i)];
}

void SiloView::Form_Load() {
    SiloLayer = 0;
    // The mode is read once here. Image1_Click and SetValue_Click refuse or do nothing by it for
    // the window's life.
    comparison_ = s_.SiloCompare != 0;
    if (comparison_) {
        scene.caption = QString::number(s_.CurHouseNo) + QStringLiteral("温度对比");
        Dbxs(true);
        scene.Label39 = s_.CompareTime1;
        scene.Label40 = s_.CompareTime2;
        // Comparison opens straight into the all-cables view; the info frame, bottom and outline
        // are not set up.
        Image1_Click(3);
        return;
    }
    scene.caption = kNormalCaption;
    Dbxs(false);
    ShowSiloInfo();
    PlaceSiloBottom();
    DrawSiloOutline();
    ShowSiloLayer(0, 0);
}

bool SiloView::FillSiloLabels() {
    if (!gridFits()) return false;
    const int n = pointCount();
    // Comparison colours do not use the thresholds, so the settings row is not read.
    const auto thresholds = comparison_ ? std::optional<Thresholds>() : readThresholds(s_);
    for (int i = 0; i < n; ++i) {
        ValueLabel& l = scene.Label50[static_cast<size_t>(i)];
        if (comparison_) {
            const auto& diff = s_.DiffTemps;
            // When DiffTemps is shorter than the grid, the remaining points count as invalid and
            // show white.
            const std::int16_t v = static_cast<size_t>(i) < diff.size()
                                       ? diff[static_cast<size_t>(i)]
                                       : core::kInvalidReading;
            l.caption = differenceCaption(v);
            // The flat storehouse's rule: a rise red, a fall green, no change
            // yellow; a point invalid in either measurement white, as in its
            // layer view.
            l.back = v == core::kInvalidReading ? kWhite : display::diffColour(v);
        } else {
            // The layer view's colours, in the all-cables view too (where no
            // layer is drawn after this), so a window closing over this one
            // leaves every label as it was; an invalid point is green.
            l.back = kGreen;
            showReading(i, thresholds);
            scene.toFront(l);
        }
    }
    // Only the layer view re-places labels and shows the current layer; the all-cables placement
    // is left alone.
    if (SiloAllCables == 0) ShowSiloLayer(SiloLayer, 0);
    return true;
}

void SiloView::ShowSiloLayer(int layer, int allCables) {
    if (allCables == 1) return;
    // The ring tops move even when the grid does not fit, so the ring still follows SiloLayer.
    if (const auto tops = layerRingTops(layer))
        for (int k = 0; k < kOvalSizes; ++k)
            scene.Shape1[static_cast<size_t>(layerRing(k))].top = (*tops)[static_cast<size_t>(k)];
    if (!gridFits()) return;
    const auto thresholds = readThresholds(s_);
    const int L = s_.LayerCount;
    for (int c = 0; c < s_.ColCount; ++c) {
        // GetCoor queries the store once per cable and leaves the result in CablePosX and
        // CablePosY.
        GetCoor(c);
        for (int l = 0; l < L; ++l) {
            // Labels run cable by cable: with 5 layers, cable 2 at layer 3 is label 2 × 5 + 3 =
            // 13.
            ValueLabel* v = label(c * L + l);
            if (!v) continue;
            showReading(c * L + l, thresholds);
            // Other layers keep their visibility; the button handlers hide every label with
            // HideTem before calling this.
            if (l == layer) {
                v->visible = true;
                scene.toFront(*v);
            }
            v->left = CablePosX;
            // Each layer sits kLayerStep lower, the same step the rings use.
            v->top = valueLabelTop(CablePosY, l);
            v->width = kValueWidth;
            v->height = kValueHeight;
        }
    }
}

void SiloView::showReading(int i, const std::optional<Thresholds>& t) {
    ValueLabel* v = label(i);
    // Both the label array and PointTemps bound the index.
    if (!v || i >= core::kPointSlots) return;
    const LabelLook look = layerLook(s_.PointTemps[static_cast<size_t>(i)], t);
    v->caption = look.caption;
    if (look.back) v->back = *look.back;
}

void SiloView::PlaceSiloBottom() {
    const auto b = siloBottom(s_.LayerCount);
    if (!b) return;
    scene.Line1.bottom = scene.Line2.bottom = b->wallBottom;
    for (int k = 0; k < kOvalSizes; ++k)
        scene.Shape1[static_cast<size_t>(bottomOval(k))].top = b->ovalTops[static_cast<size_t>(k)];
}

void SiloView::DrawSiloOutline() {
    // Every oval is hidden first, so a ring count outside 1 to 6 shows none.
    for (Oval& o : scene.Shape1) o.visible = false;
    const auto outline = siloOutline(s_.RowCount);
    if (!outline) return;
    scene.Shape1[static_cast<size_t>(bottomOval(outline->outlineSize))].visible = true;
    scene.Shape1[static_cast<size_t>(topOval(outline->outlineSize))].visible = true;
    for (int k = outline->firstRing; k <= outline->lastRing; ++k)
        scene.Shape1[static_cast<size_t>(layerRing(k))].visible = true;
    scene.Line1.x = outline->line1X;
    scene.Line2.x = outline->line2X;
}

void SiloView::ShowAllCables() {
    for (Oval& o : scene.Shape1) o.visible = false;
    scene.Line1.visible = scene.Line2.visible = false;
    const int C = s_.ColCount, L = s_.LayerCount;
    const bool fits = gridFits();
    for (int c = 0; c < C; ++c) {
        const HeadingPlace h = headingPlace(c, C);
        // Only kHeadings headings exist; cables beyond that still get value labels when the grid
        // fits.
        if (c < kHeadings) {
            Heading& head = scene.Label48[static_cast<size_t>(c)];
            head.caption = QStringLiteral("第%1根").arg(c + 1);
            head.visible = true;
            head.left = h.left;
            head.top = h.top;
        }
        if (!fits) continue;
        for (int l = 0; l < L; ++l) {
            ValueLabel* v = label(c * L + l);
            if (!v) continue;
            const HeadingPlace p = allCablesValuePlace(c, l, C);
            v->left = p.left;
            v->top = p.top;
            v->visible = true;
            scene.toFront(*v);
        }
    }
}

void SiloView::ShowSiloInfo() {
    scene.Frame1Visible = true;
    const QDateTime t = core::parseTestTime(s_.CurTestTime);
    scene.Label11 =
        t.isValid() ? t.toString(QStringLiteral("yyyy年MM月dd日 hh:mm:ss")) : s_.CurTestTime;
    const auto info = store_.grainInfo(s_.CurHouseNo);
    scene.Label20 = info ? info->count : QString();
    scene.Label21 = info ? info->name : QString();
    scene.Label23 = info ? info->much : QString();
}

void SiloView::HideTem() {
    // Only the labels of the current grid are hidden, never past the label array.
    const int n = std::min(pointCount(), kValueLabels);
    for (int i = 0; i < n; ++i) scene.Label50[static_cast<size_t>(i)].visible = false;
}

void SiloView::ClearDl() {
    for (Heading& h : scene.Label48) h.visible = false;
    // Brings back the outline ovals and walls that ShowAllCables hid.
    DrawSiloOutline();
    scene.Line1.visible = scene.Line2.visible = true;
}

void SiloView::Dbxs(bool b) {
    scene.compareLabelsVisible = b;
    scene.Frame1Visible = !b;
}

void SiloView::GetCoor(int index) {
    const auto p = store_.coordinate(s_.CurHouseNo, index);
    const HeadingPlace d = defaultCablePlace(index);
    // A cable with no Coordinate row defaults to (500, 500 + 200 × index); cable 3 lands at (500,
    // 1100).
    CablePosX = static_cast<std::int16_t>(p ? p->x() : d.left);
    CablePosY = static_cast<std::int16_t>(p ? p->y() : d.top);
}

void SiloView::HideDl() {
    // Markers are hidden only while marker mode is on.
    if (!MarkerEditOn) return;
    for (Marker& m : scene.Label49) m.visible = m.enabled = false;
}

void SiloView::ShowCableMarkers() {
    HideTem();
    for (int c = 0; c < s_.ColCount; ++c) {
        // Label49 grows to the cable count and never shrinks.
        if (static_cast<size_t>(c) >= scene.Label49.size())
            scene.Label49.resize(static_cast<size_t>(c) + 1);
        Marker& m = scene.Label49[static_cast<size_t>(c)];
        m.caption = QStringLiteral("%1-1").arg(c + 1);
        GetCoor(c);
        m.left = CablePosX;
        m.top = CablePosY;
        m.enabled = m.visible = true;
        scene.toFront(m);
    }
}

void SiloView::Label11_DblClick() {
    // A double-click toggles marker mode except in the all-cables view.
    if (SiloAllCables == 1) return;
    if (MarkerEditOn) {
        HideDl();
        // Leaving marker mode redraws the labels that ShowCableMarkers hid.
        ShowSiloLayer(SiloLayer, 0);
        MarkerEditOn = false;
        return;
    }
    MarkerEditOn = true;
    ShowCableMarkers();
}

void SiloView::markerDropped(int index, int x, int y) {
    if (index < 0 || static_cast<size_t>(index) >= scene.Label49.size()) return;
    // The dropped marker's index also becomes the point that the next reading edit writes.
    SiloLabelIndex = static_cast<std::int16_t>(index);
    Marker& m = scene.Label49[static_cast<size_t>(index)];
    m.left = x;
    m.top = y;
    store_.storeMarker(s_.CurHouseNo, index, x, y, kMarkerHeight, kMarkerWidth);
}

SiloView::Button SiloView::Image1_Click(int index) {
    const bool cmp = comparison_;
    switch (index) {
        case 0:
            // Button 0 lowers SiloLayer to no less than 0 and button 1 raises it to at most
            // LayerCount − 1. Both do nothing in the all-cables view.
            if (cmp || SiloLayer <= 0 || SiloAllCables != 0) return Button::Nothing;
            --SiloLayer;
            HideTem();
            ShowSiloLayer(SiloLayer, SiloAllCables);
            return Button::Redrawn;
        case 1:
            if (cmp) return Button::Refused;
            if (SiloLayer >= s_.LayerCount - 1 || SiloAllCables != 0) return Button::Nothing;
            ++SiloLayer;
            HideTem();
            ShowSiloLayer(SiloLayer, SiloAllCables);
            return Button::Redrawn;
        case 2:
            if (cmp) return Button::Refused;
            // Button 2 returns to layer 0 of the layer view, hiding the headings and restoring the
            // outline and walls.
            SiloAllCables = 0;
            SiloLayer = 0;
            ClearDl();
            HideTem();
            ShowSiloLayer(0, 0);
            return Button::Redrawn;
        case 3:
            // Button 3 is the only drawing button that comparison mode also uses.
            SiloAllCables = 1;
            ShowAllCables();
            return Button::Redrawn;
        case 4:
            return cmp ? Button::Refused : Button::OpenComparison;
        case 5:
            return cmp ? Button::Refused : Button::OpenChooser;
        case 6:
            if (cmp) return Button::Nothing;
            // CurveMode is set before Analysis is returned, for the window the caller opens.
            s_.CurveMode = 6;
            return Button::Analysis;
        case 7:
            return cmp ? Button::Nothing : Button::Alarm;
        case 8:
            return cmp ? Button::PrintComparison : Button::PrintSilo;
        default:
            return Button::Nothing;
    }
}

SiloView::Edit SiloView::SetValue_Click(bool answered, const QString& answer) {
    if (comparison_) return Edit::Refused;
    if (!answered) return Edit::Nothing;
    const auto v = answerNumber(answer);
    // Because 0 counts as no answer, a reading of exactly 0.0 cannot be entered.
    if (!v || *v == 0.f) return Edit::Nothing;  // 0 is the box's "no answer"
    const auto tenths = answerTenths(*v);
    if (!tenths) return Edit::OutOfRange;
    const int i = SiloLabelIndex;
    if (i < 0 || i >= core::kPointSlots) return Edit::Nothing;
    // The copy taken before the change serves both as saveBlob's check against the stored row and
    // as the restore point.
    const core::Readings shown = s_.PointTemps;
    s_.PointTemps[static_cast<size_t>(i)] = *tenths;
    try {
        SaveValue(shown);
    } catch (...) {
        // Memory is put back to match the unchanged database, then the error goes on to the
        // caller.
        s_.PointTemps = shown;  // nothing was written
        throw;
    }
    // The figures and the edited label are redrawn only after the save succeeds.
    showGrainTemperatures();
    showReading(i, readThresholds(s_));
    return Edit::Saved;
}

void SiloView::showGrainTemperatures() {
    // GrainAverage in the shared state is updated along with the captions.
    const ReadingFigures f = readingFigures(s_.PointTemps, s_.UnitPoints);
    s_.GrainAverage = f.average;
    const GrainTemperatureCaptions g = grainTemperatureCaptions(f);
    scene.Label8 = g.highest;
    scene.Label9 = g.average;
    scene.Label10 = g.lowest;
}

void SiloView::SaveValue(const core::Readings& shown) {
    // The row is rewritten whole: with a unit type that sizes no readings it
    // would lose every reading but those shown.
    if (const auto points = core::values::storedPoints(s_); !points.ok())
        throw std::runtime_error(points.refusal.toStdString());
    const QByteArray blob = rewrittenBlob(s_.PointTemps, s_.UnitPoints);
    // The test time text is parsed into the exact date that saveBlob matches the row by.
    store_.saveBlob(s_.CurHouseNo, core::parseTestTime(s_.CurTestTime), shown, s_.UnitPoints, blob);
}

}  // namespace display::silo
