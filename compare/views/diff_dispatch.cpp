/*
 * Connects the difference window's button clicks and its load to the frame and cell drawing.
 * diffViewClick marks the button and sizes the difference sets. For a code of a known family it
 * then clears the scene, stores ViewCode, draws the frame and fills the cells; the frame reads its
 * family from ViewCode, so that field must be set first. diffWindowLoad primes the button state,
 * runs the first click on view 3, then computes the layer figures and the alarm level.
 */
#include "compare/views/diff_dispatch.h"

#include "compare/pick/difference_set.h"
#include "compare/views/diff_cells.h"
#include "compare/views/diff_frame.h"
#include "core/lookups/house_lookups.h"
#include "core/stats/alarm_level.h"
#include "core/stats/layer_statistics.h"
#include "core/stats/section_choice.h"

namespace compare {

ViewOutcome diffViewClick(int index, core::SharedState& s, CompareState& c, DiffViewState& v) {
    MarkViewButton(index, v);
    sizeComparisonSets(s);
    ViewOutcome outcome = ViewOutcome::Drawn;
    const core::Family family = core::familyOf(index);
    // For a code of no family nothing is cleared or drawn, but the button mark and PressedView
    // still change.
    if (family != core::Family::None) {
        ClearDiffView(v);
        v.ViewCode = static_cast<std::int16_t>(index);
        DrawDiffFrame(s, v);
        switch (family) {
            case core::Family::Layer:
                // MainViewState is 3 only while LayerStatistics runs and is left at 2 afterwards.
                s.MainViewState = 3;
                core::LayerStatistics(static_cast<std::int16_t>(index), core::kSourceShown, s);
                s.MainViewState = 2;
                ShowLayerDiffs(index, s, v);
                break;
            case core::Family::Slice:
                ShowSliceDiffs(index, s, c, v);
                break;
            default:
                // A failed side drawing is still reported as a normal return, with the outcome
                // marking it.
                if (!ShowSideDiffs(index, s, c, v)) outcome = ViewOutcome::SideOutOfOrder;
                break;
        }
    }
    v.PressedView = static_cast<std::int16_t>(index);
    return outcome;
}

bool diffWindowLoad(core::SharedState& s, CompareState& c, DiffViewState& v) {
    core::LoadHouseGeometry(s.CurHouseName, s);
    s.CableOrientation = core::CableOrientationOf(s.CurHouseNo, s);
    // Setting PressedView to 3 first makes MarkViewButton return at once in the click below,
    // keeping the button state set here with only button 3 down.
    v.PressedView = 3;
    ClearDiffView(v);
    v.ViewCode = 3;
    v.buttonDown = {};
    v.buttonDown[3] = true;
    diffViewClick(3, s, c, v);
    // Runs the statistics for layer codes 3 to LayerCount + 2, one per layer.
    for (int i = 0; i < s.LayerCount; ++i)
        core::LayerStatistics(static_cast<std::int16_t>(i + 3), core::kSourceShown, s);
    core::CountAlarmPoints(s.CurHouseNo, core::kSourceShown, s);
    const bool alarm = !s.ManualAlarm && s.AlarmLevel == 2;
    // Reloads the grid by the name looked up from CurHouseNo, after the alarm count.
    core::LoadHouseGeometry(core::HouseNameOf(s.CurHouseNo, s), s);
    return alarm;
}

}  // namespace compare
