// The segments of one curve in a drawing, and whether one is a dot.
#pragma once

#include <vector>

#include "curves/chart/chart_model.h"

namespace curvetest {

inline std::vector<curves::Segment> ofCurve(const curves::CurveDrawing& d, int curve) {
    std::vector<curves::Segment> out;
    for (const auto& s : d.segments)
        if (s.curve == curve) out.push_back(s);
    return out;
}

inline bool isDot(const curves::Segment& s) {
    return s.line.x1 == s.line.x2 && s.line.y1 == s.line.y2;
}

}  // namespace curvetest
