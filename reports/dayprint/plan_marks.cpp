/*
 * Keeps the state of each plan button; the print window asks chosen() for the buttons to print.
 */
#include "reports/dayprint/plan_marks.h"

namespace reports {

void PlanMarks::reset(const std::vector<std::int16_t>& numbers) {
    marks_.clear();
    for (std::int16_t n : numbers) marks_.push_back({n, false, false});
}

void PlanMarks::clearAll() {
    for (PlanMark& m : marks_) m.enabled = m.green = false;
}

void PlanMarks::markMeasured(const std::set<int>& measured) {
    for (int house : measured) {
        // Number 0 marks a caption with no known storehouse, so a measured 0 must not enable such
        // buttons.
        if (house == 0) continue;
        for (PlanMark& m : marks_) {
            if (m.number == house) {
                m.enabled = m.green = true;
                // Only the first button with the number changes; a later duplicate stays as it
                // was.
                break;
            }
        }
    }
}

void PlanMarks::click(int i) {
    if (i < 0 || i >= size() || !marks_[static_cast<size_t>(i)].enabled) return;
    marks_[static_cast<size_t>(i)].green = !marks_[static_cast<size_t>(i)].green;
}

void PlanMarks::selectAll() {
    for (PlanMark& m : marks_)
        if (m.enabled) m.green = true;
}

void PlanMarks::clear() {
    for (PlanMark& m : marks_)
        if (m.enabled) m.green = false;
}

// Returns button indexes, not storehouse numbers.
std::vector<int> PlanMarks::chosen() const {
    std::vector<int> out;
    for (int i = 0; i < size(); ++i)
        if (marks_[static_cast<size_t>(i)].enabled && marks_[static_cast<size_t>(i)].green)
            out.push_back(i);
    return out;
}

}  // namespace reports
