#include "core/lookups/grain_info_display.h"

#include <array>
#include <utility>

#include "core/lookups/lookup_support.h"
#include "core/state/main_window_view.h"

namespace core {

namespace {

// Moves `rs` onto the last row of storehouse `house` in its order; false
// when it holds none.
bool moveToLatest(db::Recordset& rs, int house) {
    for (rs.moveLast(); !rs.bof(); rs.movePrevious())
        if (detail::fieldEquals(rs.field(0), house)) return true;
    return false;
}

}  // namespace

void ShowLatestGrainInfo(SharedState& s) {
    auto& rs = s.data.RsGrainInfoHS;
    const bool found = !detail::noRows(rs) && moveToLatest(*rs, s.CurHouseNo);
    if (!s.mainWindow) return;
    // label, column: quantity, date in, test weight, impurity, moisture,
    // variety, and the hidden value beside the pest density.
    static constexpr std::array<std::pair<int, int>, 7> kLabels{
        {{11, 3}, {12, 7}, {13, 25}, {14, 10}, {15, 9}, {16, 6}, {10, 11}}};
    // A caption without a value is emptied: it never shows, or hands the
    // reports and the analysis window, the storehouse shown before.
    for (auto [label, column] : kLabels) {
        const QVariant v = found ? rs->field(column) : QVariant();
        s.mainWindow->setValueLabel(
            label, v.isValid() && !v.isNull() ? detail::displayText(v) : QString());
    }
}

}  // namespace core
