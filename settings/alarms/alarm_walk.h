// The alarm analysis of a stored measurement and its walk through the other
// measurements of the same day. Entry 1 of the day list is the shown
// measurement's own row; the day's other rows follow in time order, one entry
// per row, so a storehouse saved twice is analysed once from each of its rows.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <cstdint>
#include <vector>

#include "core/state/shared_state.h"
#include "core/state/shown_measurement.h"
#include "platform/db/connection.h"

namespace settings {

// One TestData row of the analysed day.
struct DayRow {
    std::int16_t houseNo = 0;
    QDateTime testDate;
    bool operator==(const DayRow&) const = default;
};

// The rows of `day` in TestDate order.
std::vector<DayRow> listDayRows(db::Connection& conn, const QDate& day);

// The day list: the shown row first, then the day's other rows in time order.
// A shown row that is not stored (any more) still stands as entry 1.
std::vector<DayRow> buildDayHouseList(db::Connection& conn, const DayRow& shown);

// "一季度" … "四季度" for months 1 to 12; "" otherwise.
QString quarterName(int month);

struct AlarmWalk {
    DayRow shownRow;      // the measurement the window was opened for
    QString AnalysisDay;  // "yyyy年MM月dd日"
    QString quarter;      // Label2(0)
    std::int16_t ShownHouseNo = 0;
    int WalkIndex = 1;                 // entry shown, 1 = the shown measurement
    std::vector<DayRow> DayHouseList;  // empty: not built for this walk
    std::int16_t source = 0;           // readings the figures count: 0 PointTemps, 1 OldPointTemps
};

// Starts afresh on the current selection (CurHouseNo, CurTestTime): day,
// quarter, entry 1, no day list; counts the shown measurement on PointTemps
// with the grid in force.
void startAnalysis(AlarmWalk& w, core::SharedState& s);

// Same as startAnalysis but loads the grid of CurHouseName first ("重新分析").
void restartAnalysis(AlarmWalk& w, core::SharedState& s);

enum class StepResult {
    Walked,    // figures of the next entry (or of the same, when its row went)
    Finished,  // the last entry is shown: "具有该天数据的仓已分析完毕!"
    NoRows,    // TestData is empty or unreadable
};

// One click of "继续分析": builds the day list on the first click, decodes
// the next entry's own row into OldPointTemps and counts it with that
// storehouse's grid and kind; the shared grid is put back afterwards.
// `shownName` receives the walked storehouse's name.
StepResult walkStep(AlarmWalk& w, core::SharedState& s, QString* shownName);

// Runs `work` with the grid (RowCount, ColCount, LayerCount, SplitterCount,
// orientation) and CurHouseKind of another storehouse loaded, then puts the
// shown storehouse's back, so windows behind keep drawing with their own.
template <class F>
void withHouseGrid(core::SharedState& s, const QString& houseName, std::int16_t houseNo, F&& work);

// The walked storehouse's grid and kind loaded for a moment (see above).
void loadHouseGridAndKind(const QString& houseName, std::int16_t houseNo, core::SharedState& s);

template <class F>
void withHouseGrid(core::SharedState& s, const QString& houseName, std::int16_t houseNo, F&& work) {
    const core::BorrowedSelection kept(s);
    loadHouseGridAndKind(houseName, houseNo, s);
    work();
}

}  // namespace settings
