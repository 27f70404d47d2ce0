// The comparison picker as data: the title, the two frames "记录点1" and
// "记录点2" with their year-month and time lists and texts (the boxes are
// editable, so a text may be typed), the preselection at every activation
// and the 确定 and 取消 steps. The window Formdbxz mirrors it.
#pragma once

#include <QString>
#include <QStringList>
#include <array>

#include "compare/state/compare_state.h"
#include "core/state/shared_state.h"

namespace compare {

inline const QString kChooseAgainText = QStringLiteral("请重新选择比较日期！");

// One frame: Combo1/Combo2 (record 1) or Combo3/Combo4 (record 2).
struct PickerFrame {
    QStringList months, times;            // list items
    QString month, time;                  // the boxes' texts
    int monthIndex = -1, timeIndex = -1;  // selected items, -1 none
};

class PickerModel {
public:
    PickerModel(core::SharedState& s, CompareState& c) : s_(s), c_(c) {}

    // Load: the title and the four lists of the current storehouse (the
    // chooser's lists when it listed that storehouse, else its own lookups).
    void load();
    // A year-month clicked in frame 0 or 1: its times, the newest selected.
    void monthClicked(int frame, int monthIndex);
    // The preselection: record 1 the newest measurement, record 2 the one
    // before it in the same month (empty when the month holds only one).
    void activate();

    enum class OkResult {
        Refused,     // an empty or identical choice: kChooseAgainText, the picker stays
        NoRow,       // a time without a row (typed, deleted): beep, kChooseAgainText
        Accepted,    // the comparison is set; the picker unloads
        Unreadable,  // the unit type, or a chosen row's readings record, gives no
                     // readings to compare: refusal() says why
    };
    OkResult ok();
    QString refusal() const { return refusal_; }
    // 取消: CompareMode 0 and MainViewState 1 (the main window's buttons are
    // the window's part).
    void cancel();

    QString title;
    std::array<PickerFrame, 2> frames;

private:
    core::SharedState& s_;
    CompareState& c_;
    QString refusal_;
};

}  // namespace compare
