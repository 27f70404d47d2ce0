// The measurement chooser as data: the plan buttons of every storehouse with
// their selection colours, the year-month and time lists of the selected
// storehouse, and the OK steps that make the chosen measurement the current
// one. The window kuxz mirrors it onto its widgets.
#pragma once

#include <QColor>
#include <QString>
#include <QStringList>
#include <vector>

#include "core/state/shared_state.h"
#include "display/chooser/openmonth.h"

namespace display {

inline const QString kNoDataText = QStringLiteral("该库无数据!!");
inline const QString kNoRowText = QStringLiteral("找不到该次检测的记录，请重新选择!");

struct ChooserButton {
    QString caption;        // the storehouse name
    QString tip;            // "<unit>号分机"
    int left = 0, top = 0;  // twips inside the plan picture
    QColor colour;
};

// Size of a plan button: its design size 200 × 180 grown by 3 × 1.2 and 1.5 × 1.2.
inline constexpr int kChooserButtonWidth = 720;
inline constexpr int kChooserButtonHeight = 324;

class ChooserModel {
public:
    explicit ChooserModel(core::SharedState& s) : s_(s) {}

    // Loading: MainViewState 0, the plan buttons (one per BuildInfor row, in
    // the recordset's order), the lists cleared, button 0 selected as a click
    // selects it.
    void load();

    // A click on plan button `index`: colours, the picked storehouse, its
    // months (the newest selected) and that month's times (the latest).
    // A database that cannot be read (locked by another program, damaged)
    // is told and leaves the lists empty; so in Combo1_Click and ok().
    void ch_Click(int index);
    // A year-month chosen: its times, the latest selected.
    void Combo1_Click(int monthIndex);

    enum class OkResult {
        Stay,        // no year-month: the chooser stays open
        RowMissing,  // no row at that time: beep, kNoRowText, the chooser stays open
        Failed,      // the database could not be read, the storehouse's number, grid or
                     // cable direction breaks its rule, the unit type gives no
                     // readings or the row's readings record holds none: told,
                     // the chooser stays open
        Accepted,    // MainViewState 1; the chooser closes
    };
    // The OK steps. `captions` receives the labels of the opened measurement.
    OkResult ok(MeasurementCaptions* captions);

    const std::vector<ChooserButton>& buttons() const { return buttons_; }
    int SelectedButton = 0;
    std::int16_t SelectedHouseNo = 0;

    // Combo1 and Combo2: sorted items and the selected index (-1 none).
    QStringList months, times;
    int monthIndex = -1, timeIndex = -1;
    QString monthText() const { return monthIndex >= 0 ? months.value(monthIndex) : QString(); }
    QString timeText() const { return timeIndex >= 0 ? times.value(timeIndex) : QString(); }

private:
    void PlaceHouseButtons();
    void ShowHouseMonths();
    OkResult okSteps(MeasurementCaptions* captions);

    core::SharedState& s_;
    std::vector<ChooserButton> buttons_;
};

}  // namespace display
