/*
 * Turns the main window's view buttons and point-label clicks into changes of the shared and
 * display state, drawing through the host. tu_Click first asks refusalOf, then sets the button
 * pictures with SetViewButton and either opens a window or calls drawSection. drawSection clears
 * the scene, frames it, runs the family's statistics and draws the text or graphic view.
 * LastViewIndex keeps the last section so RedrawView can repeat it in the other display. wdtabled
 * turns a label number into the Pick fields from SectionKind and LastViewIndex, and Timer1_Timer
 * toggles the backs of the labels that carry the extremes' captions.
 */
#include "display/dispatch/view_dispatcher.h"

#include <algorithm>

#include "core/stats/layer_statistics.h"
#include "core/stats/section_choice.h"
#include "display/sections/frame_geometry.h"
#include "display/sections/section_stats.h"

namespace display {

ViewDispatcher::ViewDispatcher(core::SharedState& s, DisplayState& d, ViewHost& host)
    : s_(s), d_(d), host_(host) {}

QString ViewDispatcher::refusalOf(int index) const {
    // With MainViewState 0, every button except tu(0), which opens the chooser, gets
    // kChooseFirstText.
    if (s_.MainViewState == 0 && index != 0) return kChooseFirstText;
    // A fixed layer or slice the grid does not have would show other points.
    return core::fixedSectionRefusal(index, s_.LayerCount, s_.ColCount);
}

void ViewDispatcher::startNewMeasurement() {
    d_.DisplayMode = kModeText;
    d_.LastViewIndex = 3;
    // Cursors are only lowered to the new counts. For example, CurLayer 5 with LayerCount 4
    // becomes 4, while a cursor already below its count stays.
    s_.CurLayer = static_cast<std::int16_t>(std::min<int>(s_.CurLayer, s_.LayerCount));
    d_.SliceCursor = static_cast<std::int16_t>(std::min<int>(d_.SliceCursor, s_.ColCount));
    d_.SideCursor = std::min(d_.SideCursor, s_.RowCount);
}

void ViewDispatcher::tu_Click(int index) {
    if (const QString refusal = refusalOf(index); !refusal.isEmpty()) {
        host_.message(refusal);
        return;
    }
    // Every button that passes refusalOf stops the blink timer before anything changes.
    host_.setTimer1On(false);
    // SetViewButton compares index with LastViewIndex before it is updated, so it still sees the
    // previous view.
    SetViewButton(index);
    const core::Family family = core::familyOf(index);
    if (index == 0) {
        host_.open(HostWindow::kuxz);
    } else if (index == 1 || index == 2) {
        // tu(1) and tu(2) only switch the display once a mode is set. DisplayMode takes the
        // button's number, and RedrawView repeats the last section: 1 as text with statistics, 2
        // as graphic without them.
        if (d_.DisplayMode != kModeNone) {
            d_.DisplayMode = static_cast<std::int16_t>(index);
            RedrawView(index);
        }
    } else if (index == 7) {
        if (host_.canOpen(HostWindow::Form2)) host_.open(HostWindow::Form2);
    } else if (index == 18) {
        // The storehouse analysis window is opened with CurveMode 6, and the earlier mode is put
        // back after open returns.
        const std::int16_t kept = s_.CurveMode;
        s_.CurveMode = 6;
        if (host_.canOpen(HostWindow::SJfxModal)) host_.open(HostWindow::SJfxModal);
        s_.CurveMode = kept;
    } else if (family != core::Family::None) {
        if (d_.DisplayMode == kModeNone) {
            host_.message(kChooseFirstText, QStringLiteral("注意!"));
            return;
        }
        // Button-driven sections always run their statistics; the graphic view is chosen only in
        // graphic mode.
        drawSection(index, Stats::Run, d_.DisplayMode == kModeGraphic);
    }
    // Only section buttons become the last view. Because 0, 1, 2, 7 and 18 leave it unchanged,
    // RedrawView keeps repeating the last section.
    if (index > 2 && index != 7 && index != 18) d_.LastViewIndex = static_cast<std::int16_t>(index);
}

bool ViewDispatcher::viewButtonAvailable(int index) const {
    switch (index) {
        case 2:
            return d_.graphicViews.complete();
        case 7:
            return host_.canOpen(HostWindow::Form2);
        case 18:
            return host_.canOpen(HostWindow::SJfxModal);
        default:
            // Any other index from 0 to 18 is available; indices outside that range are not.
            return index >= 0 && index <= 18;
    }
}

void ViewDispatcher::tu1_Click() {
    if (s_.MainViewState == 0) {
        host_.message(kChooseFirstText);
        return;
    }
    // No verdict from a value no window takes: the keeper is told why.
    if (!s_.AlarmProblem.isEmpty()) {
        host_.message(s_.AlarmProblem + QStringLiteral("。"), QStringLiteral("注意!"));
        return;
    }
    // Analysis mode presses tu1, releases both display buttons, redraws the frame and then repeats
    // the last section as text with statistics.
    d_.DisplayMode = kModeAnalysis;
    host_.setAnalysisButtonPressed(true);
    host_.setViewButtonPressed(2, false);
    host_.setViewButtonPressed(1, false);
    DrawViewFrame(s_, d_);
    RedrawView(1);
}

void ViewDispatcher::ClearView() {
    d_.scene.clear();
    host_.sceneChanged();
}

void ViewDispatcher::SetViewButton(int index) {
    // Pressing the button of the view already shown leaves every picture as it is.
    if (index == d_.LastViewIndex) return;
    if (index == 1 || index == 2) {
        // tu(1) and tu(2) exclude each other and the analysis picture. For example, index 1
        // releases button 2 and tu1, then presses 1.
        host_.setViewButtonPressed(index == 1 ? 2 : 1, false);
        host_.setAnalysisButtonPressed(false);
        host_.setViewButtonPressed(index, true);
        return;
    }
    // Section buttons release the pressed ones among 3 to 17 (except 7). Buttons 7 and 18 only
    // press their own picture.
    if (index != 7 && index != 18) {
        for (int i = 3; i <= 17; ++i)
            if (i != 7 && host_.viewButtonPressed(i)) host_.setViewButtonPressed(i, false);
    }
    host_.setViewButtonPressed(index, true);
}

void ViewDispatcher::RedrawView(int mode) {
    host_.setTimer1On(false);
    // Nothing is drawn unless the last view belongs to a section family and is not 7.
    if (core::familyOf(d_.LastViewIndex) == core::Family::None || d_.LastViewIndex == 7) return;
    // Mode 1 reruns the statistics with the text view, mode 2 draws the graphic view without
    // statistics, and any other mode draws nothing.
    if (mode == 1)
        drawSection(d_.LastViewIndex, Stats::Run, false);
    else if (mode == 2)
        drawSection(d_.LastViewIndex, Stats::Skip, true);
}

void ViewDispatcher::layerStatistics(int index) {
    // MainViewState is 3 during LayerStatistics and is left at 2 afterwards, whatever it held
    // before.
    s_.MainViewState = 3;
    core::LayerStatistics(static_cast<std::int16_t>(index), core::kSourceShown, s_);
    s_.MainViewState = 2;
    // A grid too large for the layer figures leaves no figures of another
    // section behind.
    if (s_.LayerCount > 5 || s_.ColCount > 10)
        for (int i = 0; i <= 2; ++i) host_.setValueLabel(i, QString());
}

void ViewDispatcher::drawSection(int index, Stats stats, bool graphic) {
    // The order matters: the scene is cleared and ViewIndex is set before DrawViewFrame, and
    // statistics run before the view draws.
    ClearView();
    d_.ViewIndex = static_cast<std::int16_t>(index);
    DrawViewFrame(s_, d_);
    const core::Family family = core::familyOf(index);
    ViewResult result = ViewResult::Skipped;
    switch (family) {
        case core::Family::Layer:
            d_.SectionKind = kKindLayer;
            if (stats == Stats::Run) layerStatistics(index);
            if (graphic) {
                // Without installed graphic views, result stays Skipped and only the frame is
                // shown.
                if (d_.graphicViews.layer) result = d_.graphicViews.layer(index, s_, d_);
            } else {
                result = ShowLayerText(index, s_, d_);
            }
            break;
        case core::Family::Slice:
            d_.SectionKind = kKindSlice;
            if (stats == Stats::Run) cengwd1(index, s_, d_, host_);
            if (graphic) {
                if (d_.graphicViews.vertical) result = d_.graphicViews.vertical(index, s_, d_);
            } else {
                result = ShowVerticalText(index, s_, d_);
            }
            break;
        case core::Family::Side:
            d_.SectionKind = kKindSide;
            if (stats == Stats::Run) SideSectionStats(index, s_, d_, host_);
            if (graphic) {
                if (d_.graphicViews.side) result = d_.graphicViews.side(index, s_, d_);
            } else {
                result = ShowSideText(index, s_, d_);
            }
            break;
        case core::Family::None:
            break;
    }
    host_.sceneChanged();
    // The scene is repainted first, so the cells drawn before the view stopped stay visible behind
    // the message.
    if (result == ViewResult::OutOfOrder) host_.message(kOutOfOrderText);
}

void ViewDispatcher::wdtabled(int k) {
    // Label clicks are ignored in graphic mode.
    if (d_.DisplayMode == kModeGraphic) return;
    // A silo's labels are its points (up to 514); a flat view has wdtable(0..153).
    if (k < 0 || k > (s_.CurHouseKind != 0 ? core::kPointSlots - 1 : kLastLabel)) return;
    const int L = s_.LayerCount, C = s_.ColCount;
    if (s_.CurHouseKind != 0) {
        // A silo pick fixes row, column and layer at 1. For example, k=7 with L=3 gives PickDepth
        // 1 and PickWidth 2.333…
        s_.PickRow = 1;
        s_.PickCol = 1;
        s_.PickLayer = 1;
        if (L > 0) {
            s_.PickDepth = static_cast<std::int16_t>(k % L);
            s_.PickWidth = static_cast<double>(k) / L;
        }
        s_.PickLength = s_.PickRow;
    } else {
        auto& labels = d_.scene.labels;
        // The previously picked label gets its saved colour back before the new label's colour is
        // saved, so only one label is ever highlighted. Label 0 is never restored.
        if (d_.PickedLabel > 0 && d_.PickedLabel <= kLastLabel)
            labels[static_cast<size_t>(d_.PickedLabel)].back = d_.PickedLabelColour;
        d_.PickedLabelColour = labels[static_cast<size_t>(k)].back;
        labels[static_cast<size_t>(k)].back = colours::kPicked;
        d_.PickedLabel = static_cast<std::int16_t>(k);
        const int last = d_.LastViewIndex;
        switch (d_.SectionKind) {
            case kKindSlice:
                if (L <= 0) break;
                // A remainder of 0 means the top layer. For example, with L=4, k=6 gives layer 2,
                // row 2, and k=8 gives layer 4, row 2.
                s_.PickLayer = static_cast<std::int16_t>(k % L == 0 ? L : k % L);
                s_.PickRow = (k - 1) / L + 1;
                // Buttons 8 to 11 are slices 1 to 4. Buttons 12 and 13 take the column from
                // SliceCursor, one above it and at it respectively.
                if (last >= 8 && last <= 11) s_.PickCol = last - 7;
                if (last == 12) s_.PickCol = d_.SliceCursor + 1;
                if (last == 13) s_.PickCol = d_.SliceCursor;
                break;
            case kKindLayer:
                if (C <= 0) break;
                // For example, with C=5, k=10 gives column 5, row 2, and k=11 gives column 1, row
                // 3.
                s_.PickCol = k % C == 0 ? C : k % C;
                s_.PickRow = 1 + (k - 1) / C;
                if (last >= 3 && last <= 6) s_.PickLayer = static_cast<std::int16_t>(last - 2);
                if (last == 15) s_.PickLayer = static_cast<std::int16_t>(s_.CurLayer + 1);
                if (last == 16) s_.PickLayer = s_.CurLayer;
                break;
            case kKindSide:
                if (L <= 0) break;
                s_.PickLayer = static_cast<std::int16_t>(k % L == 0 ? L : k % L);
                s_.PickCol = 1 + (k - 1) / L;
                if (last == 14) s_.PickRow = d_.SideCursor;
                if (last == 17) s_.PickRow = d_.SideCursor + 1;
                break;
            default:
                break;
        }
        host_.sceneChanged();
    }
    // CurveMode 3 or 4 opens the point curve and CurveMode 5 opens point analysis; any other mode
    // opens nothing. This applies to silo picks too.
    const HostWindow w =
        (s_.CurveMode == 3 || s_.CurveMode == 4) ? HostWindow::frmqx : HostWindow::SJfxPoint;
    if (s_.CurveMode >= 3 && s_.CurveMode <= 5 && host_.canOpen(w)) host_.open(w);
}

void ViewDispatcher::Timer1_Timer() {
    if (s_.MainViewState == 0) return;
    // Value label 1 holds the low caption and value label 0 the high one. The first label with
    // each caption flips between white and green (low) or white (red) for high; any other back
    // goes to white.
    const QString low = host_.valueLabel(1), high = host_.valueLabel(0);
    bool lowDone = false, highDone = false;
    for (SceneLabel& l : d_.scene.labels) {
        if (lowDone && highDone) break;
        if (!lowDone && l.caption == low) {
            lowDone = true;
            l.back = l.back == colours::kWhite ? colours::kGreen : colours::kWhite;
        }
        if (low != high) {
            if (!highDone && l.caption == high) {
                highDone = true;
                l.back = l.back == colours::kWhite ? colours::kRed : colours::kWhite;
            }
        } else {
            // When low and high are the same text, only the green toggle happens.
            highDone = true;
        }
    }
    host_.sceneChanged();
}

}  // namespace display
