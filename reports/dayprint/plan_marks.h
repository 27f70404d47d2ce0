// The plan buttons of the print window as plain data: per button the
// storehouse number of its caption, whether it can be clicked (the
// storehouse has a measurement on the searched day) and whether it is green
// (to be printed). The window paints its buttons from these.
#pragma once

#include <cstddef>
#include <cstdint>
#include <set>
#include <vector>

namespace reports {

struct PlanMark {
    std::int16_t number = 0;  // 0: the caption is no known storehouse
    bool enabled = false;
    bool green = false;
};

class PlanMarks {
public:
    // One disabled yellow button per storehouse number, in button order.
    void reset(const std::vector<std::int16_t>& numbers);
    // Every button disabled and yellow.
    void clearAll();
    // For each measured storehouse the first button with its number becomes
    // enabled and green; the others keep their state.
    void markMeasured(const std::set<int>& measured);

    void click(int i);  // an enabled button turns yellow ↔ green
    void selectAll();   // "全选": every enabled button green
    void clear();       // "清除": every enabled button yellow

    // Indexes of the enabled green buttons, in order.
    std::vector<int> chosen() const;
    const std::vector<PlanMark>& marks() const { return marks_; }
    int size() const { return static_cast<int>(marks_.size()); }

private:
    std::vector<PlanMark> marks_;
};

}  // namespace reports
