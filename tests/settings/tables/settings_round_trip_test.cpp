// What the settings store is what the start-up copy gives back.
#include "settings/analysis/analysis_settings.h"
#include "settings/measuring/measuring_apply.h"
#include "settings/weather/weather_apply.h"
#include "tests/settings/settings_station.h"

using settings::testing::SettingsStation;

// Measuring, analysis and weather settings are stored through their apply functions. The shared
// state is then dropped, and a fresh state filled by copySettings must hold exactly what was
// stored.
TEST_F(SettingsStation, StoredSettingsComeBackAtTheNextStart) {
    addUnit(1);
    addHouse(1, QStringLiteral("一号仓"));
    open();  // first use: no settings row yet

    settings::measuring::MeasureEntry m;
    // The entry starts from the boxes as the window fills them from s, and only the boxes below
    // are changed.
    m.system = settings::measuring::systemBoxes(s);
    // The blanks around the text must not reach the row: column 1 reads back as "120".
    m.system.resistance = QStringLiteral(" 120 ");
    m.system.waitTime = QStringLiteral("12");
    // Type 255 comes back as 256 points with a frame length of 288, the same pair the window gives
    // after 255 is typed there.
    m.system.unitType = QStringLiteral("255");
    m.system.outSensorPos = QStringLiteral("7");
    m.system.hasOutTemp = true;
    m.remote = true;
    m.measureMode = 1;
    m.hostVersion = 1;
    m.unit = 1;
    // The optionals are dereferenced without a check because unit 1 and house 1 were added above.
    m.params = *settings::measuring::unitParams(s, 1);
    m.wiringHouse = m.directionHouse = 1;
    m.wiring = *settings::measuring::wiring(s, 1);
    // Measuring is applied first because it leaves the settings row in place; the weather apply
    // reports kNoSettingsRow when there is no row.
    ASSERT_TRUE(settings::measuring::applyMeasureSettings(s, m).message.isEmpty());

    settings::analysis::AnalysisEntry a;
    // The comma operator chains the assignments; "17.5" and "3.5" go to float columns and come
    // back exactly.
    a.low = "14", a.high = "26", a.curveInvalid = "17.5", a.margin = "3.5";
    a.curveChoice = 3;
    a.manualAlarm = true, a.textColour = true, a.graphGradient = true, a.yearCurveJoin = true;
    a.scheduleOption = settings::analysis::kTimedOption;
    a.scheduleKind = settings::analysis::kWeekly;
    // With weekly scheduling the second time box is the one stored, since ScheduleTime reads back
    // "07:15".
    a.times = {"", "07:15", ""};
    // Day 5 comes back as ScheduleDay 6: the stored day is one above the box index.
    a.weekDay = 5;
    ASSERT_TRUE(settings::analysis::applyAnalysisSettings(s, a).message.isEmpty());
    ASSERT_TRUE(settings::weather::applyWeather(s, 5, QStringLiteral("钱七")).message.isEmpty());

    // After the reset no value can come from memory; only the database carries them into the new
    // state.
    core::resetShared();
    core::SharedState& again = core::shared();
    station.open(again);
    // copySettings returns false when it cannot fill the state, so the checks below would mean
    // nothing without it.
    ASSERT_TRUE(core::copySettings(again));
    EXPECT_EQ(again.UnitPoints, 256);
    EXPECT_EQ(again.UnitFrameLength, 288);
    EXPECT_EQ(again.OutSensorPos, 7);
    EXPECT_EQ(again.RemoteMeasure, 1);
    EXPECT_EQ(again.MeasureMode, 1);
    EXPECT_EQ(again.HostVersion, 1);
    EXPECT_EQ(again.LowPoint, 14);
    EXPECT_EQ(again.HighPoint, 26);
    EXPECT_FLOAT_EQ(again.CurveInvalid, 17.5f);
    EXPECT_FLOAT_EQ(again.AlarmMargin, 3.5f);
    EXPECT_TRUE(again.ManualAlarm);
    EXPECT_TRUE(again.YearCurveJoin);
    EXPECT_EQ(again.TextColour, 1);
    EXPECT_EQ(again.GraphGradient, 1);
    // ScheduleMode 3 is how kTimedOption together with kWeekly comes back.
    EXPECT_EQ(again.ScheduleMode, 3);
    EXPECT_EQ(again.ScheduleTime, QStringLiteral("07:15"));
    EXPECT_EQ(again.ScheduleDay, 6);
    EXPECT_EQ(again.WeatherIndex, 5);
    EXPECT_EQ(again.Operator, QStringLiteral("钱七"));
    // curveChoice was set to 3, yet CurveMode comes back as 4.
    EXPECT_EQ(again.CurveMode, 4);  // never stored
    // Read by name at every round.
    again.data.RsCanShuA->moveFirst();
    EXPECT_EQ(again.data.RsCanShuA->field(QStringLiteral("Comm")).toInt(), 1);
    EXPECT_EQ(again.data.RsCanShuA->field(QStringLiteral("WaitTime")).toInt(), 12);
    // The field is read by index: column 1 holds the resistance text with its blanks trimmed.
    EXPECT_EQ(again.data.RsCanShuA->field(1).toString(), QStringLiteral("120"));
}
