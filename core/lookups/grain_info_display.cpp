#include "core/lookups/grain_info_display.h"

#include <array>
#include <utility>

#include "core/lookups/lookup_support.h"
#include "core/state/main_window_view.h"

namespace core {

void ShowLatestGrainInfo(SharedState& s) {
    auto& rs = s.data.RsGrainInfoHS;
    if (detail::noRows(rs)) return;
    bool found = false;
    for (rs->moveLast(); !rs->bof(); rs->movePrevious()) {
        if (detail::fieldEquals(rs->field(0), s.CurHouseNo)) {
            found = true;
            break;
        }
    }
    if (!found || !s.mainWindow) return;
    // label, column: quantity, date in, test weight, impurity, moisture,
    // variety, and the hidden value beside the pest density.
    static constexpr std::array<std::pair<int, int>, 7> kLabels{
        {{11, 3}, {12, 7}, {13, 25}, {14, 10}, {15, 9}, {16, 6}, {10, 11}}};
    for (auto [label, column] : kLabels) {
        QVariant v = rs->field(column);
        if (!v.isValid() || v.isNull()) continue;
        s.mainWindow->setValueLabel(label, detail::displayText(v));
    }
}

}  // namespace core
