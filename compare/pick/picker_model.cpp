/*
 * Holds the comparison picker as plain data over the shared state. load gives both frames the same
 * month and time lists. activate preselects through monthClicked and select. ok checks the two
 * texts and the unit type, then hands the texts to confirmComparison and turns its result and any
 * refusal into an OkResult. select is the only place an index becomes a selection.
 */
#include "compare/pick/picker_model.h"

#include "compare/pick/difference_set.h"
#include "core/lookups/measurement_lookups.h"
#include "core/values/unit_type.h"

namespace compare {

namespace {

// An index outside the list, such as -1 or the list's size, clears the index to -1 and the text to
// empty. Callers can therefore pass size - 1 for an empty list.
void select(PickerFrame& f, bool month, int index) {
    const QStringList& items = month ? f.months : f.times;
    const bool ok = index >= 0 && index < items.size();
    (month ? f.monthIndex : f.timeIndex) = ok ? index : -1;
    (month ? f.month : f.time) = ok ? items.at(index) : QString();
}

}  // namespace

void PickerModel::load() {
    title = QStringLiteral("当前为") + s_.CurHouseName + QStringLiteral("仓数据");
    QStringList months, times;
    // Reuses the chooser's lists when it listed this storehouse. Otherwise the lookups are run,
    // and mid(1) drops their first entry.
    if (s_.PickedHouseNo == s_.CurHouseNo) {
        months = s_.YearMonthList;
        times = s_.MonthTimeList;
    } else {
        months = core::ListDataMonths(s_.CurHouseNo, s_).mid(1);
        times = core::ListMonthTestTimes(s_.CurHouseNo, s_.CurYearMonth, s_).mid(1);
    }
    for (PickerFrame& f : frames) f = PickerFrame{months, times, {}, {}, -1, -1};
}

void PickerModel::monthClicked(int frame, int monthIndex) {
    PickerFrame& f = frames.at(static_cast<size_t>(frame));
    select(f, true, monthIndex);
    // A new month clears the time, then selects the month's last, newest time. An empty month
    // leaves the time empty.
    f.times = core::ListMonthTestTimes(s_.CurHouseNo, f.month, s_).mid(1);
    f.timeIndex = -1;
    f.time.clear();
    if (!f.times.isEmpty()) select(f, false, static_cast<int>(f.times.size()) - 1);
}

void PickerModel::activate() {
    for (int k = 0; k < 2; ++k) {
        PickerFrame& f = frames[static_cast<size_t>(k)];
        if (!f.months.isEmpty()) monthClicked(k, static_cast<int>(f.months.size()) - 1);
    }
    PickerFrame& first = frames[0];
    select(first, false, static_cast<int>(first.times.size()) - 1);
    PickerFrame& second = frames[1];
    // One time in the month: record 2 stays empty until the keeper picks one.
    select(second, false,
           second.times.size() <= 1 ? -1 : static_cast<int>(second.times.size()) - 2);
}

PickerModel::OkResult PickerModel::ok() {
    const PickerFrame& a = frames[0];
    const PickerFrame& b = frames[1];
    // The choices are compared as joined month and time texts, so an empty or identical pair is
    // refused before any database lookup.
    if (a.month.isEmpty() || a.time.isEmpty() || b.month.isEmpty() || b.time.isEmpty() ||
        b.month + b.time == a.month + a.time)
        return OkResult::Refused;
    // The unit type is checked before any row is read, so this refusal leaves CompareState and the
    // shared sets untouched.
    if (const auto points = core::values::storedPoints(s_); !points.ok()) {
        refusal_ = points.refusal + QStringLiteral("，不能对比两次检测。");
        return OkResult::Unreadable;
    }
    QString refused;
    switch (confirmComparison(a.month + a.time, b.month + b.time, s_, c_, &refused)) {
        case ConfirmResult::NoRow:
            return OkResult::NoRow;
        case ConfirmResult::Refused:
            refusal_ = refused + QStringLiteral("，不能对比两次检测。");
            return OkResult::Unreadable;
        case ConfirmResult::Accepted:
            break;
    }
    return OkResult::Accepted;
}

void PickerModel::cancel() {
    // Only the flags change: kept readings are not restored here.
    s_.CompareMode = false;
    s_.MainViewState = 1;
}

}  // namespace compare
