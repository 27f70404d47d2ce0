// Which section a view button shows, and how the stepping buttons move their
// cursor. One rule for the text views, the graphic views, the section
// statistics and the layer statistics, so all of them name the same section.
#pragma once

#include <QString>
#include <cstdint>

namespace core {

enum class Family { None, Layer, Slice, Side };

// 3..7, 15, 16 layers (7 never reaches a view); 8..13 slices; 14, 17 sides.
Family familyOf(int viewIndex);

struct SectionChoice {
    int section = 0;  // layer, slice or row, from 0
    int cursor = 0;   // the cursor after the view has moved it
};

// The section of `viewIndex` for a grid of `count` layers (layer buttons),
// cables per row (slice buttons) or rows (side buttons), given the family's
// cursor. Fixed buttons (3..6, 8..11) leave the cursor alone; a "next"
// button (16, 13, 14) shows the section at the cursor (0 once the cursor has
// reached the count) and moves past it; a "previous" button (15, 12, 17)
// moves back first (from the count when the cursor is 0 or less) and shows
// the section there. A cursor above the count, left by a larger storehouse,
// counts as the count, so stepping never leaves the grid. Any other index
// shows section 0.
SectionChoice chooseSection(int viewIndex, int cursor, int count);

// A fixed button whose section lies outside the grid: its refusal text
// ("横层无二层!" … "竖层无四层!"), else "".
QString fixedSectionRefusal(int viewIndex, int layerCount, int colCount);

}  // namespace core
