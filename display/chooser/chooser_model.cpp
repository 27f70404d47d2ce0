/*
 * Holds the chooser's state apart from its widgets. load builds one plan button per BuildInfor
 * row. A click runs ch_Click, then ShowHouseMonths, then Combo1_Click; each step clears what the
 * next one fills, so the greatest month and its greatest time end up selected. ok copies the
 * choice into the shared state, but only after checking the storehouse and opening the row. Every
 * Failed or RowMissing result leaves MainViewState 0. Database errors in ShowHouseMonths,
 * Combo1_Click and ok are shown in a critical box instead of being thrown on.
 */
#include "display/chooser/chooser_model.h"

#include "core/lookups/house_lookups.h"
#include "core/lookups/lookup_support.h"
#include "core/lookups/measurement_lookups.h"
#include "core/lookups/test_time.h"
#include "core/state/shown_measurement.h"
#include "core/values/unit_type.h"
#include "platform/db/connection.h"
#include "platform/db/db_failure.h"
#include "platform/dialogs.h"

namespace display {

namespace {

// ch_Click flips only between these two exact colours, so a button of any other colour is left as
// it is.
const QColor kSelected(0, 255, 0);
const QColor kUnselected(255, 255, 0);

// A list of the lookups (index 0 is "") as a sorted combo box holds it.
QStringList comboItems(const QStringList& lookup) {
    // Drops the empty entry at index 0 and sorts the rest as strings: {"", "b", "a"} becomes {"a",
    // "b"}. The callers then select the last item, which is the greatest in string order.
    QStringList items = lookup.mid(1);
    std::stable_sort(items.begin(), items.end());
    return items;
}

// A value the views would draw from that no window takes.
void tellNotShown(const QString& refusal) {
    platform::msgBox(refusal + QStringLiteral("，不能显示该仓的检测数据。"),
                     platform::MsgButtons::Ok, QStringLiteral("注意!"), platform::MsgIcon::Warning);
}

void tellFailure(const QString& text) {
    platform::msgBox(text, platform::MsgButtons::Ok, QStringLiteral("注意!"),
                     platform::MsgIcon::Critical);
}

void tellFailure(const db::DbError& e) {
    tellFailure(db::failureText(e));
}

}  // namespace

void ChooserModel::load() {
    s_.MainViewState = 0;
    PlaceHouseButtons();
    // This also undoes PlaceHouseButtons' green on button 0; the ch_Click(0) that follows restores
    // it.
    for (ChooserButton& b : buttons_) b.colour = kUnselected;
    months.clear();
    times.clear();
    monthIndex = timeIndex = -1;
    ch_Click(0);
}

void ChooserModel::PlaceHouseButtons() {
    buttons_.clear();
    auto& rs = s_.data.RsBuildInfor;
    // With no rows there are no buttons, and the later ch_Click(0) falls back to the caption "1".
    if (core::detail::noRows(rs)) return;
    // Without a FenjiNo column the index is negative, and the tip is just "号分机".
    const int unit = rs->fieldIndex(QStringLiteral("FenjiNo"));
    rs->moveFirst();
    while (!rs->eof()) {
        ChooserButton b;
        b.caption = rs->field(0).toString();
        b.tip = (unit >= 0 ? core::detail::displayText(rs->field(unit)) : QString()) +
                QStringLiteral("号分机");
        // Columns 0, 6 and 7 are read by position: name, left and top.
        b.left = rs->field(6).toInt();
        b.top = rs->field(7).toInt();
        buttons_.push_back(b);
        rs->moveNext();
    }
    SelectedButton = 0;
    SelectedHouseNo = 1;
    if (!buttons_.empty()) buttons_[0].colour = kSelected;
}

void ChooserModel::ch_Click(int index) {
    auto flip = [](QColor& c) {
        if (c == kSelected)
            c = kUnselected;
        else if (c == kUnselected)
            c = kSelected;
    };
    const int n = static_cast<int>(buttons_.size());
    // A click on a new in-range button flips its colour and resets the old one. A second click on
    // the selected button changes no colour, except that button 0 is always forced green.
    if (index != SelectedButton && index >= 0 && index < n) {
        flip(buttons_[static_cast<size_t>(index)].colour);
        if (SelectedButton >= 0 && SelectedButton < n)
            buttons_[static_cast<size_t>(SelectedButton)].colour = kUnselected;
    }
    if (index == 0 && n > 0) buttons_[0].colour = kSelected;
    // The index is kept even when out of range; okSteps then also uses the caption "1".
    SelectedButton = index;
    // With no plan button the design caption "1" of button 0 is looked up.
    const QString caption = index >= 0 && index < n ? buttons_[static_cast<size_t>(index)].caption
                                                    : QStringLiteral("1");
    SelectedHouseNo = core::HouseNoOf(caption, s_);
    s_.PickedHouseNo = SelectedHouseNo;
    s_.PickedHouseName = caption;
    ShowHouseMonths();
}

void ChooserModel::ShowHouseMonths() {
    // The lists are cleared first, so any early return below leaves both lists empty and nothing
    // selected.
    months.clear();
    times.clear();
    monthIndex = timeIndex = -1;
    try {
        // Under a number the two tables disagree on the months would be
        // another storehouse's, or none.
        if (const QString wrong = core::houseNumberProblem(s_.PickedHouseName, s_);
            !wrong.isEmpty()) {
            tellNotShown(wrong);
            return;
        }
        months = comboItems(core::ListDataMonths(SelectedHouseNo, s_));
    } catch (const db::DbError& e) {
        tellFailure(e);
        return;
    }
    if (months.isEmpty()) {
        platform::msgBox(kNoDataText, platform::MsgButtons::Ok, QStringLiteral("注意!"),
                         platform::MsgIcon::Information);
        return;
    }
    // Selects the last, greatest month: with three months this is Combo1_Click(2).
    Combo1_Click(static_cast<int>(months.size()) - 1);
}

void ChooserModel::Combo1_Click(int index) {
    monthIndex = index;
    times.clear();
    try {
        times = comboItems(core::ListMonthTestTimes(SelectedHouseNo, monthText(), s_));
    } catch (const db::DbError& e) {
        tellFailure(e);
    }
    // After a failure, or with no times, timeIndex is -1 and timeText() is empty.
    timeIndex = times.isEmpty() ? -1 : static_cast<int>(times.size()) - 1;
}

ChooserModel::OkResult ChooserModel::ok(MeasurementCaptions* captions) {
    try {
        // Catches any DbError thrown during the OK steps, including from the lookups and from
        // openmonth.
        return okSteps(captions);
    } catch (const db::DbError& e) {
        s_.MainViewState = 0;
        tellFailure(e);
        return OkResult::Failed;
    }
}

ChooserModel::OkResult ChooserModel::okSteps(MeasurementCaptions* captions) {
    const int n = static_cast<int>(buttons_.size());
    // The current storehouse name, number, kind and geometry are set before any check, so they
    // stay changed even when the result is Stay or Failed.
    s_.CurHouseName = SelectedButton >= 0 && SelectedButton < n
                          ? buttons_[static_cast<size_t>(SelectedButton)].caption
                          : QStringLiteral("1");
    s_.CurHouseNo = core::HouseNoOf(s_.CurHouseName, s_);
    s_.CurHouseKind = core::HouseKindOf(s_.CurHouseNo, s_);
    core::LoadHouseGeometry(s_.CurHouseName, s_);
    if (monthText().isEmpty()) return OkResult::Stay;
    // Nothing is drawn from a number, grid or cable direction no window takes.
    QString wrong = core::houseNumberProblem(s_.CurHouseName, s_);
    if (wrong.isEmpty()) wrong = s_.GridProblem;
    if (wrong.isEmpty()) wrong = core::cableDirectionProblem(s_.CurHouseNo, s_.CurHouseName, s_);
    if (!wrong.isEmpty()) {
        s_.MainViewState = 0;
        tellNotShown(wrong);
        return OkResult::Failed;
    }

    // The time is the month text followed by the time text. When it does not parse, the month and
    // year are stored as 0.
    const QString time = monthText() + timeText();
    const QDateTime t = core::parseTestTime(time);
    s_.CurTestTime = time;
    s_.CurTestMonth = static_cast<std::int16_t>(t.isValid() ? t.date().month() : 0);
    s_.CurTestYear = static_cast<std::int16_t>(t.isValid() ? t.date().year() : 0);
    if (s_.CurHouseKind > 0) s_.SiloCompare = 0;
    // A unit type no window takes says nothing of the stored readings: none
    // are shown, never a count of them that the row does not hold.
    if (const auto points = core::values::storedPoints(s_); !points.ok()) {
        s_.MainViewState = 0;
        tellFailure(points.refusal + QStringLiteral("，不能显示检测数据。"));
        return OkResult::Failed;
    }
    const OpenedMonth opened = openmonth(time, s_);
    if (!opened.found) {
        // The row is gone (deleted since the lists were filled): the window
        // says so and the keeper chooses again; older readings stay unshown.
        s_.MainViewState = 0;
        return OkResult::RowMissing;
    }
    // The row exists, but its readings were refused; PointTemps is left as openmonth left it.
    if (!opened.refusal.isEmpty()) {
        s_.MainViewState = 0;
        tellNotShown(opened.refusal);
        return OkResult::Failed;
    }
    core::endBorrowedReadings(s_);  // PointTemps holds the chosen readings now
    if (captions) *captions = opened.captions;
    // The lists and the month are copied only on success, so a failed OK leaves the earlier ones
    // in the shared state.
    s_.CurYearMonth = monthText();
    // This is the number of times listed for the month, not a count of rows read.
    s_.MonthTestCount = static_cast<std::int16_t>(times.size());
    s_.ChosenTestTime = time;
    s_.YearMonthList = months;
    s_.MonthTimeList = times;
    s_.MainViewState = 1;
    return OkResult::Accepted;
}

}  // namespace display
