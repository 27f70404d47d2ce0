// Highest, lowest and average of the shown vertical slice (cengwd1) or side
// (SideSectionStats) into cws(0) to cws(2), and the blink set-up of Timer1.
#pragma once

#include <cstdint>

#include "core/state/shared_state.h"
#include "display/dispatch/view_host.h"
#include "display/state/display_state.h"

namespace display {

struct SectionFigures {
    int highest = -200;  // -200: none found above -20.0 °C
    int lowest = 500;    // 500: none found below 50.0 °C
    std::int32_t sum = 0;
    int count = 0;  // readings other than 0 and 32767
};

// Scans points; 32767 is skipped, 0 takes part in the extremes but not the
// count. Indexes beyond the readings are skipped.
enum class StatsSection { Slice, Side };
SectionFigures scanSection(const core::SharedState& s, StatsSection kind, int section);

// The three captions: average ("无效" when the sum is 0 or the section has no
// sum entry), highest, lowest ("无效" at their start values).
struct SectionCaptions {
    QString highest, lowest, average;
};
SectionCaptions captionsOf(const SectionFigures& f, bool hasSumEntry);

// The view index's section, scanned and written to the host. The cursors are
// read, never moved.
void cengwd1(int seindex, const core::SharedState& s, DisplayState& d, ViewHost& host);
void SideSectionStats(int index, const core::SharedState& s, DisplayState& d, ViewHost& host);

}  // namespace display
