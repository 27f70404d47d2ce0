// The list of high points of one measurement: every point at or above the
// alarm threshold, with its position as the keeper reads it on the plan, in
// the station's text layout (groups by layer, newest group and line first).
#pragma once

#include <QString>
#include <cstdint>
#include <vector>

#include "core/state/shared_state.h"

namespace settings {

// Where a listed point stands, 1-based, as written (mirrored by orientation).
struct HighPoint {
    std::int16_t reading = 0;  // tenths of a degree
    int row = 0, cable = 0, layer = 0;
};

struct HighPointGrid {
    int rows = 0, cols = 0, layers = 0;
    int orientation = 1;  // 1 to 4
    bool silo = false;    // cols × layers points, row 01, no mirroring
};

struct HighPointScan {
    std::vector<HighPoint> points;  // in visiting order
    bool truncated = false;         // the grid holds points beyond index 600
};

// Row and cable written for the 1-based (r, c) by the cable orientation:
// 1 (r, c), 2 (r, C+1-c), 3 (R+1-r, C+1-c), 4 (R+1-r, c).
std::pair<int, int> orientedPosition(int r, int c, int rows, int cols, int orientation);

// Visits the points in index order and keeps those whose reading is not
// 32767 and whose value in degrees (single precision) is at least
// `threshold`.
HighPointScan collectHighPoints(const core::Readings& readings, const HighPointGrid& grid,
                                float threshold);

// One line, 37 characters: "  31.2         (01,01,01)        第01层".
QString highPointLine(const HighPoint& p);

// The list text with CR LF line ends: each layer's group is two dash lines
// and its lines, newest first, an empty line between; groups in the reverse
// order of their first point. A truncated scan ends with a note saying so.
QString highPointText(const HighPointScan& scan);

}  // namespace settings
