/*
 * Scans one vertical slice or side of the flat storehouse's readings for the sum, the extremes and
 * the count of nonzero readings. It stores the sum per section and writes the average, highest and
 * lowest into the host's value labels, restarting Timer1's blink when a highest was found. cengwd1
 * and SideSectionStats each pick their section from the view index and a cursor, then share
 * writeSection.
 */
#include "display/sections/section_stats.h"

#include "common/common.h"
#include "core/stats/section_choice.h"
#include "display/sections/reading_text.h"

namespace display {

SectionFigures scanSection(const core::SharedState& s, StatsSection kind, int section) {
    SectionFigures f;
    const int R = s.RowCount, C = s.ColCount, L = s.LayerCount;
    const int outer = kind == StatsSection::Slice ? R : C;
    for (int i = 1; i <= outer; ++i) {
        for (int j = 1; j <= L; ++j) {
            // Points are ordered by row, cable, then layer. A slice fixes the cable and walks the
            // rows, while a side fixes the row and walks the cables; e.g. with C = 6 and L = 4,
            // slice 2 at row 3, layer 1 is ((2·6)+2)·4+0 = 56.
            const int p = kind == StatsSection::Slice ? ((i - 1) * C + section) * L + (j - 1)
                                                      : (section * C + (i - 1)) * L + (j - 1);
            if (p < 0 || p > kLastPoint) continue;
            const int v = s.PointTemps[static_cast<size_t>(p)];
            if (v == core::kInvalidReading) continue;
            f.sum += v;
            // The extremes start at -200 and 500, so readings at or below -20.0 or at or above
            // 50.0 never move them.
            if (v > f.highest) f.highest = v;
            if (v < f.lowest) f.lowest = v;
            if (v != 0) ++f.count;
        }
    }
    return f;
}

SectionCaptions captionsOf(const SectionFigures& f, bool hasSumEntry) {
    const QString invalid = QStringLiteral("无效");
    SectionCaptions c;
    // The average divides by the nonzero count, half to even: a sum of 755 over 2 readings gives
    // 377.5, then 378, shown as "37.8". A zero sum reads as no data even when readings are
    // present.
    c.average = (!hasSumEntry || f.sum == 0 || f.count == 0)
                    ? invalid
                    : tenthsText(static_cast<int>(common::roundHalfEven(double(f.sum) / f.count)));
    c.highest = f.highest == -200 ? invalid : tenthsText(f.highest);
    c.lowest = f.lowest == 500 ? invalid : tenthsText(f.lowest);
    return c;
}

namespace {

// Fills cws(0..2) in the station's order: average, highest (then the
// blink), lowest.
void writeSection(StatsSection kind, int section, const core::SharedState& s, DisplayState& d,
                  ViewHost& host) {
    // Only sections within SectionSums get their sum stored and an average; the others show "无效"
    // for the average.
    const bool hasSum = section >= 0 && section < kSectionSums;
    const SectionFigures f = scanSection(s, kind, section);
    if (hasSum) d.SectionSums[static_cast<size_t>(section)] = f.sum;
    const SectionCaptions c = captionsOf(f, hasSum);
    host.setValueLabel(2, c.average);
    host.setValueLabel(0, c.highest);
    if (f.highest != -200) {
        // A slice restarts Timer1 at the slow blink interval. A side only switches it on when it
        // is off, keeping the interval it already has.
        if (kind == StatsSection::Slice) {
            host.setTimer1On(false);
            d.Timer1Interval = kSlowBlinkMs;
            host.setTimer1Interval(kSlowBlinkMs);
            host.setTimer1On(true);
        } else if (!host.timer1On()) {
            host.setTimer1On(true);
        }
    }
    host.setValueLabel(1, c.lowest);
}

}  // namespace

void cengwd1(int seindex, const core::SharedState& s, DisplayState& d, ViewHost& host) {
    // Slices are counted over ColCount; sides below are counted over RowCount.
    const int slice = core::chooseSection(seindex, d.SliceCursor, s.ColCount).section;
    writeSection(StatsSection::Slice, slice, s, d, host);
}

void SideSectionStats(int index, const core::SharedState& s, DisplayState& d, ViewHost& host) {
    const int row = core::chooseSection(index, d.SideCursor, s.RowCount).section;
    writeSection(StatsSection::Side, row, s, d, host);
}

}  // namespace display
