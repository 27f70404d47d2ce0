// The analysis settings: colour thresholds and schemes, what a point click
// opens, alarm control and margin, year-curve shape, the invalid-value
// stand-in and the measuring schedule. What the window shows at opening and
// when a schedule kind is chosen, and 确定.
#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

#include "core/state/shared_state.h"

namespace settings::analysis {

inline const QString kEmptyEntry = QStringLiteral("您的输入为空");

// 检测方式 options (Option7 index) and 定时测温 kinds (Option8 index).
enum ScheduleOption { kManualOption = 0, kTimedOption = 1, kRoundOption = 2 };
enum ScheduleKind { kMonthly = 0, kWeekly = 1, kDaily = 2 };

// Point-click choices by CurveMode.
inline constexpr int kMonthPointCurves = 4, kYearPointCurves = 3, kPointAnalysis = 5;

// The three rows of 定时测温时间设置: which parts are usable and what they show.
struct ScheduleRows {
    int kind = -1;                      // -1: no kind selected
    std::array<bool, 3> timeEnabled{};  // Text4(0..2)
    std::array<QString, 3> times;       // empty for the rows not in use
    bool monthListEnabled = false, weekListEnabled = false;
    int monthDay = -1, weekDay = -1;  // list entry to select; -1 selects nothing
};

struct AnalysisView {
    QString low, high, curveInvalid, margin;
    bool textColour = false, graphGradient = false;
    int curveChoice = kMonthPointCurves;
    bool yearCurveJoin = false, manualAlarm = false;
    QStringList monthDays, weekDays;
    int scheduleOption = kManualOption;
    bool frame6Enabled = false;
    ScheduleRows rows;
};

// "1日" … "31日".
QStringList monthDayNames();
// The short day names of the system's locale when it is Chinese, else of
// Chinese (China) ("周日", "周一", …); Sunday first, so entry k is weekday k + 1.
QStringList weekDayNames();

// At opening, from the shared settings. A schedule mode outside 0 to 4 shows
// 手动测温; a day beyond its list selects nothing.
AnalysisView analysisView(const core::SharedState& s);

// Choosing a 定时测温 kind: its row usable and filled with the shared
// ScheduleTime, 每月 on "1日", 每周 on the second weekday entry.
ScheduleRows rowsForChosenKind(int kind, const QString& scheduleTime);

struct AnalysisEntry {
    QString low, high, curveInvalid, margin;
    int curveChoice = 0;  // 4, 3 or 5; 0 none
    bool manualAlarm = false, textColour = false, graphGradient = false, yearCurveJoin = false;
    int scheduleOption = kManualOption;  // -1 none
    int scheduleKind = -1;
    std::array<QString, 3> times;
    int monthDay = -1, weekDay = -1;  // list positions; -1 no selection
};

// The settings go on for this run when the database refuses them.
inline const QString kNotStored =
    QStringLiteral("分析设置未能保存，数据库未作改动，新的设置只在本次运行中有效。");

struct AnalysisApply {
    QString message;  // empty: nothing to show
    bool close = false;
    bool dbFailure = false;        // the message starts with the database's refusal of the write
    std::optional<int> curveMode;  // the point-click choice made, for the toolbar
};

// 确定. Blank boxes: the message, the window stays open and nothing changes.
// So too for a number outside its box's rule (the thresholds whole numbers
// of −50 to 100 °C with 高温点 not below 低温点, 曲线无效值 −50 to 100,
// 报警差值 −150 to 150; a fraction where a whole number goes is never
// rounded), and for a timed schedule whose time box holds no time of day
// ("时:分", 00:00 to 23:59): the message names the box and what it takes.
// Otherwise it
// always closes: a box that holds no number keeps its setting (the message
// names it) and everything else is written to the settings row and the
// shared settings. A failed write, or no settings row, leaves the
// shared settings changed for this run only, and the message says why
// (kNotStored first when the database refused the write).
AnalysisApply applyAnalysisSettings(core::SharedState& s, const AnalysisEntry& e);

}  // namespace settings::analysis
