// The analysis settings: what the window shows at opening, the schedule
// rows, and 确定 on a real station.
#include "settings/analysis/analysis_settings.h"

#include <QRegularExpression>

#include "settings/tables/settings_rows.h"
#include "tests/settings/settings_station.h"

using namespace settings::analysis;
using settings::testing::SettingsStation;

namespace {

// What the window hands to 确定 when nothing was edited.
AnalysisEntry unchanged(const AnalysisView& v) {
    // Copies the view's fields into an entry, so that each case edits only the boxes it names and
    // sends every other box to applyAnalysisSettings as the window opened it.
    AnalysisEntry e;
    e.low = v.low, e.high = v.high, e.curveInvalid = v.curveInvalid, e.margin = v.margin;
    e.curveChoice = v.curveChoice;
    e.manualAlarm = v.manualAlarm, e.textColour = v.textColour;
    e.graphGradient = v.graphGradient, e.yearCurveJoin = v.yearCurveJoin;
    e.scheduleOption = v.scheduleOption;
    // The schedule fields come from the view's rows. Only the row of the opening kind holds the
    // shared time; the other two rows hold empty strings.
    e.scheduleKind = v.rows.kind;
    e.times = v.rows.times;
    e.monthDay = v.rows.monthDay, e.weekDay = v.rows.weekDay;
    return e;
}

}  // namespace

// Maps each stored mode and day to what the window opens with. Mode 2 is 每月, 3 is 每周 and 4 is 每日.
// Days select zero-based list entries: monthly day 31 selects index 30 and weekly day 2 selects
// index 1. A day past the list, such as 32 or 8, selects nothing. Modes 0 and 1 open 手动 and the
// round option, and modes 7 and -1 open as 手动.
TEST(AnalysisView, ScheduleAsStoredOpensItsRow) {
    core::SharedState s;
    // Set once for every case. The time must reappear only in the one time row of the chosen kind.
    s.ScheduleTime = QStringLiteral("08:30");
    struct Case {
        int mode, day;
        int option, kind;
        int monthDay, weekDay;
        bool frame;
    };
    const Case cases[] = {
        {0, 5, kManualOption, -1, -1, -1, false},
        {1, 5, kRoundOption, -1, -1, -1, false},
        {2, 31, kTimedOption, kMonthly, 30, -1, true},
        {2, 32, kTimedOption, kMonthly, -1, -1, true},  // beyond the list: nothing selected
        {3, 2, kTimedOption, kWeekly, -1, 1, true},
        {3, 8, kTimedOption, kWeekly, -1, -1, true},
        {4, 2, kTimedOption, kDaily, -1, -1, true},
        {7, 2, kManualOption, -1, -1, -1, false},  // unknown mode opens as 手动测温
        {-1, 2, kManualOption, -1, -1, -1, false},
    };
    // Each case overwrites both mode and day on the same state before reading the view.
    for (const Case& c : cases) {
        s.ScheduleMode = std::int16_t(c.mode);
        s.ScheduleDay = std::int16_t(c.day);
        const AnalysisView v = analysisView(s);
        EXPECT_EQ(v.scheduleOption, c.option) << c.mode << "/" << c.day;
        EXPECT_EQ(v.rows.kind, c.kind) << c.mode;
        EXPECT_EQ(v.rows.monthDay, c.monthDay) << c.mode << "/" << c.day;
        EXPECT_EQ(v.rows.weekDay, c.weekDay) << c.mode << "/" << c.day;
        EXPECT_EQ(v.frame6Enabled, c.frame) << c.mode;
        // For the non-timed options the kind is -1, so no row matches: all three time boxes are
        // greyed and empty.
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(v.rows.timeEnabled[k], k == c.kind) << c.mode << " row " << k;
            EXPECT_EQ(v.rows.times[k], k == c.kind ? s.ScheduleTime : QString()) << c.mode;
        }
        // Each day list is enabled only under its own kind.
        EXPECT_EQ(v.rows.monthListEnabled, c.kind == kMonthly);
        EXPECT_EQ(v.rows.weekListEnabled, c.kind == kWeekly);
    }
}

// Checks the day lists and the rows a freshly chosen kind gets.
TEST(AnalysisView, ListsAndChosenKinds) {
    const QStringList month = monthDayNames();
    // One entry per day of the month, so a monthly index is the day minus one.
    ASSERT_EQ(month.size(), 31);
    EXPECT_EQ(month.front(), QStringLiteral("1日"));
    EXPECT_EQ(month.back(), QStringLiteral("31日"));
    // Chinese names whatever the system's language; Sunday first.
    const QStringList week = weekDayNames();
    ASSERT_EQ(week.size(), 7);
    // The exact list is compared only on a non-Chinese system. The check below it runs on any
    // locale and requires a Han character in each name.
    if (QLocale::system().language() != QLocale::Chinese) {
        EXPECT_EQ(week, QStringList({"周日", "周一", "周二", "周三", "周四", "周五", "周六"}));
    }
    for (const QString& name : week) EXPECT_TRUE(name.contains(QRegularExpression("\\p{Han}")));

    // Choosing a kind fills its time from the shared time, not from a box.
    const ScheduleRows monthly = rowsForChosenKind(kMonthly, QStringLiteral("07:00"));
    // Index 0 is 1日, and it is stored as ScheduleDay 1 (see the 每月 case of the 确定 test). The time
    // goes into the first row, the monthly one.
    EXPECT_EQ(monthly.monthDay, 0);
    EXPECT_EQ(monthly.times, (std::array<QString, 3>{"07:00", "", ""}));
    EXPECT_FALSE(monthly.weekListEnabled);
    const ScheduleRows weekly = rowsForChosenKind(kWeekly, QStringLiteral("07:00"));
    // Index 1 is 周一 in the Sunday-first list. Choosing weekly also clears the monthly selection to
    // -1.
    EXPECT_EQ(weekly.weekDay, 1);
    EXPECT_EQ(weekly.monthDay, -1);
    const ScheduleRows daily = rowsForChosenKind(kDaily, QStringLiteral("07:00"));
    EXPECT_FALSE(daily.monthListEnabled || daily.weekListEnabled);
    // The daily time is the third row, and it is the only one enabled.
    EXPECT_EQ(daily.timeEnabled, (std::array<bool, 3>{false, false, true}));
}

// Checks how stored numbers become box text and how stored flags and curve modes become choices.
TEST(AnalysisView, NumbersAndChoicesFromTheSharedSettings) {
    core::SharedState s;
    // Whole numbers show without decimals ("16"), and 16.5f shows as "16.5".
    s.LowPoint = 16, s.HighPoint = 24, s.CurveInvalid = 16.5f, s.AlarmMargin = 10;
    // Here 1 shows as checked and 3 as unchecked for the two flags, as the expectations below
    // require.
    s.TextColour = 1, s.GraphGradient = 3;  // not 1 or 0: as designed (clear)
    s.YearCurveJoin = true;
    const AnalysisView v = analysisView(s);
    EXPECT_EQ(v.low, QStringLiteral("16"));
    EXPECT_EQ(v.curveInvalid, QStringLiteral("16.5"));
    EXPECT_EQ(v.margin, QStringLiteral("10"));
    EXPECT_TRUE(v.textColour);
    EXPECT_FALSE(v.graphGradient);
    EXPECT_TRUE(v.yearCurveJoin);
    // Curve modes 3, 4 and 5 show as themselves. Modes 1 and 6 both show choice 4.
    for (auto [mode, choice] : {std::pair{5, 5}, {3, 3}, {4, 4}, {1, 4}, {6, 4}}) {
        s.CurveMode = std::int16_t(mode);
        EXPECT_EQ(analysisView(s).curveChoice, choice) << mode;
    }
}

// The cases run in order on one state and one file. Each case starts from the view of what the
// previous case left, so several checks rely on earlier cases, for example LowPoint 2 and the
// 06:00 time.
TEST_F(SettingsStation, AnalysisOkStoresTheEditedSettings) {
    // Seeds a weekly schedule (mode 3, day 2, i.e. 周一) at 09:00 with thresholds 10 and 30.
    station.addSettingsRow({{"ScheduleMode", 3},
                            {"ScheduleDay", 2},
                            {"ScheduleTime", QStringLiteral("09:00")},
                            {"LowPoint", 10},
                            {"HighPoint", 30},
                            {"CurveInvalid", 0.0},
                            {"AlarmMargin", 10.0}});
    // Copies the seeded row into the shared state, as start-up does.
    open();
    struct Case {
        const char* what;
        std::function<void(AnalysisEntry&)> edit;
        QString message;
        std::function<void()> check;
        // Without this flag, any message other than kEmptyEntry is expected to close the window.
        bool staysOpen = false;  // refused: nothing stored, the window stays
    };
    const Case cases[] = {
        {"缺省 then 确定: 16 and 24, nothing else",
         [](AnalysisEntry& e) { e.low = "16", e.high = "24"; }, "",
         [&] {
             // ScheduleMode 3 and AlarmMargin 10 come back unchanged from the seed. YearCurveJoin
             // is stored true although the seed never set it.
             EXPECT_EQ(stored("CanShuA", "LowPoint").toInt(), 16);
             EXPECT_EQ(stored("CanShuA", "HighPoint").toInt(), 24);
             EXPECT_EQ(stored("CanShuA", "ScheduleMode").toInt(), 3);
             EXPECT_FLOAT_EQ(stored("CanShuA", "AlarmMargin").toFloat(), 10);
             EXPECT_TRUE(stored("CanShuA", "YearCurveJoin").toBool());
         }},
        {"a fraction where a whole number goes: never rounded, nothing stored",
         [](AnalysisEntry& e) { e.low = "16.5", e.high = "17.5"; },
         QStringLiteral("低温点必须是-50到100的整数"),
         [&] {
             // The refused fraction leaves memory at 16 from the first case, and the file at 24.
             EXPECT_EQ(s.LowPoint, 16);
             EXPECT_EQ(stored("CanShuA", "HighPoint").toInt(), 24);
         },
         true},
        {"one blank margin", [](AnalysisEntry& e) { e.margin = " ", e.low = "1"; }, kEmptyEntry,
         [&] { EXPECT_EQ(s.LowPoint, 16); }},
        {"letters in the margin: the margin kept, the rest stored",
         [](AnalysisEntry& e) { e.margin = "abc", e.low = "2"; },
         QStringLiteral("报警差值的输入“abc”不是有效的数字，保留原值10。"),
         [&] {
             // An unreadable margin is only reported: the old 10 stays in memory and in the file,
             // while the valid low point 2 from the same entry is stored and the window closes.
             EXPECT_FLOAT_EQ(s.AlarmMargin, 10);
             EXPECT_FLOAT_EQ(stored("CanShuA", "AlarmMargin").toFloat(), 10);
             EXPECT_EQ(s.LowPoint, 2);
             EXPECT_EQ(stored("CanShuA", "LowPoint").toInt(), 2);
         }},
        {"every number box unreadable: each named, the switches stored",
         [](AnalysisEntry& e) {
             // Each unreadable box gets its own message line, in box order, quoting the value kept
             // (2 is from the previous case). The switch in the same entry is still stored.
             e.low = "x", e.high = "四十", e.curveInvalid = "无", e.margin = "-";
             e.textColour = true;
         },
         QStringLiteral("低温点的输入“x”不是有效的数字，保留原值2。\n"
                        "高温点的输入“四十”不是有效的数字，保留原值24。\n"
                        "曲线无效值的输入“无”不是有效的数字，保留原值0。\n"
                        "报警差值的输入“-”不是有效的数字，保留原值10。"),
         [&] {
             EXPECT_EQ(stored("CanShuA", "LowPoint").toInt(), 2);
             EXPECT_EQ(stored("CanShuA", "HighPoint").toInt(), 24);
             EXPECT_EQ(stored("CanShuA", "TextColour").toInt(), 1);
             EXPECT_EQ(s.TextColour, 1);
         }},
        {"每月 chosen from 每周: day 1, the shared time",
         [](AnalysisEntry& e) {
             // Mimics picking 每月 in the window: index 0 with the shared 09:00 time.
             const ScheduleRows r = rowsForChosenKind(kMonthly, QStringLiteral("09:00"));
             e.scheduleKind = r.kind, e.times = r.times, e.monthDay = r.monthDay;
         },
         "",
         [&] {
             // Index 0 is stored as day 1 under mode 2.
             EXPECT_EQ(s.ScheduleMode, 2);
             EXPECT_EQ(stored("CanShuA", "ScheduleDay").toInt(), 1);
             EXPECT_EQ(stored("CanShuA", "ScheduleTime").toString(), QStringLiteral("09:00"));
         }},
        {"每日 keeps the day",
         [](AnalysisEntry& e) {
             // Only the third time row is filled. The day 1 left by the previous case stays
             // stored.
             e.scheduleKind = kDaily, e.times = {"", "", "18:00"};
         },
         "",
         [&] {
             EXPECT_EQ(stored("CanShuA", "ScheduleMode").toInt(), 4);
             EXPECT_EQ(stored("CanShuA", "ScheduleDay").toInt(), 1);
             EXPECT_EQ(s.ScheduleTime, QStringLiteral("18:00"));
         }},
        {"每周 without a day chosen gives day 0",
         [](AnalysisEntry& e) {
             // No weekday selected (-1) is stored as day 0. This matches index 1 being stored as
             // day 2.
             e.scheduleKind = kWeekly, e.times = {"", "06:00", ""}, e.weekDay = -1;
         },
         "", [&] { EXPECT_EQ(stored("CanShuA", "ScheduleDay").toInt(), 0); }},
        {"手动测温 keeps time and day", [](AnalysisEntry& e) { e.scheduleOption = kManualOption; },
         "",
         [&] {
             // 手动 stores mode 0 but leaves the 06:00 time and day 0 from the previous case in the
             // row.
             EXPECT_EQ(stored("CanShuA", "ScheduleMode").toInt(), 0);
             EXPECT_EQ(stored("CanShuA", "ScheduleTime").toString(), QStringLiteral("06:00"));
             EXPECT_EQ(stored("CanShuA", "ScheduleDay").toInt(), 0);
         }},
        {"switches and options",
         [](AnalysisEntry& e) {
             e.manualAlarm = true, e.textColour = false, e.graphGradient = true;
             // A negative fraction is accepted for the curve invalid value.
             e.yearCurveJoin = false, e.curveInvalid = "-5.5";
         },
         "",
         [&] {
             EXPECT_TRUE(stored("CanShuA", "ManualAlarm").toBool());
             EXPECT_EQ(stored("CanShuA", "TextColour").toInt(), 0);
             EXPECT_EQ(stored("CanShuA", "GraphGradient").toInt(), 1);
             EXPECT_FALSE(s.YearCurveJoin);
             // -5.5 is within the -50 to 100 range that the later refusal names.
             EXPECT_FLOAT_EQ(stored("CanShuA", "CurveInvalid").toFloat(), -5.5f);
         }},
        // Figures the sensors never read, thresholds the wrong way round:
        // the box named with what it takes, nothing stored.
        {"高温点 below 低温点", [](AnalysisEntry& e) { e.low = "16", e.high = "-5"; },
         QStringLiteral("高温点-5低于低温点16"),
         [&] {
             // Refused whole: neither threshold changes, and LowPoint keeps the 2 stored two cases
             // back.
             EXPECT_EQ(stored("CanShuA", "HighPoint").toInt(), 24);
             EXPECT_EQ(s.LowPoint, 2);
         },
         true},
        {"a high point of 40000", [](AnalysisEntry& e) { e.high = "40000"; },
         QStringLiteral("高温点必须是-50到100的整数"), [&] { EXPECT_EQ(s.HighPoint, 24); }, true},
        {"an invalid value beyond the sensors",
         [](AnalysisEntry& e) { e.curveInvalid = "200", e.textColour = true; },
         QStringLiteral("曲线无效值必须是-50到100之间的数"),
         [&] {
             // The text colour switched in the same entry is not stored either, because the whole
             // apply is refused.
             EXPECT_FLOAT_EQ(stored("CanShuA", "CurveInvalid").toFloat(), -5.5f);
             EXPECT_EQ(stored("CanShuA", "TextColour").toInt(), 0);
         },
         true},
        // A time the schedule cannot read would never start a round.
        {"a daily schedule at 99:99",
         [](AnalysisEntry& e) {
             // Sets the timed option explicitly, because the previous 手动 case left mode 0 in the
             // state the entry starts from.
             e.scheduleOption = kTimedOption, e.scheduleKind = kDaily, e.times = {"", "", "99:99"};
         },
         QStringLiteral("定时测温时间必须是00:00到23:59之间的时间（时:分）"),
         [&] {
             // Mode 0 and the 06:00 time from the 手动 case survive the refusal.
             EXPECT_EQ(stored("CanShuA", "ScheduleMode").toInt(), 0);
             EXPECT_EQ(stored("CanShuA", "ScheduleTime").toString(), QStringLiteral("06:00"));
         },
         true},
        {"a monthly schedule without a time",
         [](AnalysisEntry& e) {
             // A blank time is refused with the same time-format message as an unreadable one.
             e.scheduleOption = kTimedOption, e.scheduleKind = kMonthly, e.times = {" ", "", ""};
         },
         QStringLiteral("定时测温时间必须是00:00到23:59之间的时间（时:分）"),
         [&] { EXPECT_EQ(s.ScheduleMode, 0); }, true},
    };
    // Each case rebuilds the entry from the current state, so the edits accumulate only through
    // what was stored or kept.
    for (const Case& c : cases) {
        AnalysisEntry e = unchanged(analysisView(s));
        c.edit(e);
        const AnalysisApply r = applyAnalysisSettings(s, e);
        EXPECT_EQ(r.message, c.message) << c.what;
        // The window closes unless the message is kEmptyEntry or the case is refused. Successful
        // cases with an empty message close.
        EXPECT_EQ(r.close, c.message != kEmptyEntry && !c.staysOpen) << c.what;
        c.check();
    }
}

// Point analysis is the curve mode 5, and the start-up copy does not keep it.
TEST_F(SettingsStation, PointAnalysisLastsUntilTheNextStart) {
    station.addSettingsRow();
    open();
    AnalysisEntry e = unchanged(analysisView(s));
    e.curveChoice = kPointAnalysis;
    const AnalysisApply r = applyAnalysisSettings(s, e);
    // The result reports the chosen curve mode as well as setting it in memory.
    EXPECT_EQ(r.curveMode, 5);
    EXPECT_EQ(s.CurveMode, 5);
    // Re-opening runs the start-up reset and the settings copy again, which brings CurveMode back
    // to 4.
    open();  // a fresh start-up copy
    EXPECT_EQ(s.CurveMode, 4);
}

// With no settings row, the edit reaches memory, the window still closes with kNoSettingsRow, and
// no row is created.
TEST_F(SettingsStation, AnalysisWithoutSettingsRowChangesThisRunOnly) {
    open();
    AnalysisEntry e = unchanged(analysisView(s));
    e.low = "12", e.high = "28";
    const AnalysisApply r = applyAnalysisSettings(s, e);
    EXPECT_EQ(r.message, settings::kNoSettingsRow);
    EXPECT_TRUE(r.close);
    EXPECT_EQ(s.LowPoint, 12);
    EXPECT_EQ(rowCount("CanShuA"), 0);
}
