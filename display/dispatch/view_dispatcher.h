// The main window's view buttons behind their pictures: tu_Click and
// tu1_Click choose what the view area shows, RedrawView repeats the last
// section in another display, wdtabled turns a click on a point label into
// the pick globals, and Timer1_Timer blinks the shown section's extremes.
// Every section view runs in one order: ClearView, ViewIndex, DrawViewFrame,
// SectionKind, the section's statistics, then the text or graphic view.
#pragma once

#include <functional>

#include "core/state/shared_state.h"
#include "display/dispatch/view_host.h"
#include "display/sections/text_views.h"
#include "display/state/display_state.h"

namespace display {

inline const QString kChooseFirstText = QStringLiteral("请先选择仓!");

class ViewDispatcher {
public:
    ViewDispatcher(core::SharedState& s, DisplayState& d, ViewHost& host);

    // Whether view button tu(index) has what it needs (the graphic views,
    // the alarm and analysis windows).
    bool viewButtonAvailable(int index) const;

    // A newly chosen flat measurement: text display, layer 1 as the last
    // view, and every cursor above its new count brought down to the count.
    void startNewMeasurement();

    void tu_Click(int index);
    void tu1_Click();
    void ClearView();
    void SetViewButton(int index);
    void RedrawView(int mode);
    void wdtable_Click(int index) { wdtabled(index); }
    void wdtabled(int k);
    void Timer1_Timer();

    // The refusal text tu_Click gives for `index` now, "" when none.
    QString refusalOf(int index) const;

private:
    enum class Stats { Run, Skip };
    // Clears, frames, computes and draws the section of `index`.
    void drawSection(int index, Stats stats, bool graphic);
    void layerStatistics(int index);

    core::SharedState& s_;
    DisplayState& d_;
    ViewHost& host_;
};

}  // namespace display
