/*
 * Checks that copySettings fills the shared state from the station's settings row. Each column
 * lands in its variable with its type, and UnitType sets the point slots and frame length. A
 * missing row makes the copy return false but still titles the main window, and a column without a
 * value leaves its variable alone. The last two tests check the shape of the shared state itself:
 * the two views of the layer statistics, and the per-storehouse arrays that grow with the depot.
 */
#include <gtest/gtest.h>

#include "core/state/settings_copy.h"
#include "platform/dialogs.h"
#include "tests/support/fake_main_window.h"
#include "tests/support/station.h"

namespace {

struct SettingsCopy : ::testing::Test {
    void TearDown() override { core::resetShared(); }
    // The comma operator resets the shared state before the reference binds, so every test starts
    // from initial values; TearDown resets again so nothing one test copied reaches the next.
    core::SharedState& s = (core::resetShared(), core::shared());
    FakeMainWindow view;
};

TEST_F(SettingsCopy, UnitTypeGivesPointSlotsAndFrameLength) {
    // Worked pairs from the cases below: 255 and 256 both give 256 slots, but frames of 288 and
    // 544; 512 gives 512 slots and a frame of 1056.
    struct Case {
        int unitType, points, frame;
    };
    // A type no window takes sizes nothing: 0 slots, which the readers of
    // stored readings refuse by name rather than read 16 or −100 of them.
    for (Case c : {Case{255, 256, 288}, Case{512, 512, 1056}, Case{256, 256, 544}, Case{16, 0, 0},
                   Case{-100, 0, 0}, Case{0, 0, 0}, Case{1024, 0, 0}}) {
        // Reset per case so a type that sizes nothing is judged on its own, not against the slots
        // the previous case left behind.
        core::resetShared();
        auto& st = core::shared();
        testsupport::Station station{testsupport::Station::kSchemaOnly};
        station.addSettingsRow({{"UnitType", c.unitType}});
        station.open(st);
        ASSERT_TRUE(core::copySettings(st));
        EXPECT_EQ(st.UnitPoints, c.points) << c.unitType;
        EXPECT_EQ(st.UnitFrameLength, c.frame) << c.unitType;
    }
}

TEST_F(SettingsCopy, CopiesEveryColumnWithItsType) {
    testsupport::Station station{testsupport::Station::kSchemaOnly};
    // Only these three columns are overridden; the other expected values come from the settings
    // row the station fills by default, while the title is there even with no row at all.
    station.addSettingsRow({{"RemoteMeasure", -1}, {"AlarmMargin", 7.5}, {"CurveInvalid", 18.0}});
    station.open(s);
    // With a main window attached, the copy also puts the depot title on it.
    s.mainWindow = &view;
    ASSERT_TRUE(core::copySettings(s));
    EXPECT_EQ(s.DepotTitle, QStringLiteral("示范粮库"));
    EXPECT_EQ(view.title, QStringLiteral("示范粮库"));
    EXPECT_EQ(s.HighPoint, 24);
    EXPECT_EQ(s.LowPoint, 16);
    EXPECT_TRUE(s.YearCurveJoin);
    EXPECT_EQ(s.OutSensorPos, 1);
    EXPECT_EQ(s.DepotName, QStringLiteral("示范粮库"));
    EXPECT_FALSE(s.ManualAlarm);
    EXPECT_EQ(s.RemoteMeasure, 1);  // true is 1 here, not -1
    EXPECT_EQ(s.WeatherIndex, 2);
    EXPECT_EQ(s.MeasureMode, 1);
    EXPECT_EQ(s.HostVersion, 1);
    EXPECT_FLOAT_EQ(s.CurveInvalid, 18.0f);
    EXPECT_EQ(s.ScheduleTime, QStringLiteral("10:00"));
    EXPECT_EQ(s.ScheduleDay, 1);
    EXPECT_FLOAT_EQ(s.AlarmMargin, 7.5f);
    EXPECT_EQ(s.Operator, QStringLiteral("张三"));
    EXPECT_EQ(s.TextColour, 1);
    EXPECT_EQ(s.GraphGradient, 0);
    EXPECT_EQ(s.MeasureKind, 1);
}

TEST_F(SettingsCopy, RemoteMeasureFalseGivesZero) {
    testsupport::Station station{testsupport::Station::kSchemaOnly};
    station.addSettingsRow({{"RemoteMeasure", 0}});
    station.open(s);
    s.RemoteMeasure = 5;
    ASSERT_TRUE(core::copySettings(s));
    EXPECT_EQ(s.RemoteMeasure, 0);
}

TEST_F(SettingsCopy, EmptySettingsRowKeepsInitialValuesButCopiesTitle) {
    testsupport::Station station{testsupport::Station::kSchemaOnly};  // no CanShuA row
    station.open(s);
    s.mainWindow = &view;
    // With no settings row the copy fails, yet the window still gets its title, and every variable
    // keeps its reset value, MeasureKind starting at 1.
    EXPECT_FALSE(core::copySettings(s));
    EXPECT_EQ(view.title, QStringLiteral("示范粮库"));
    EXPECT_EQ(s.UnitPoints, 0);
    EXPECT_EQ(s.UnitFrameLength, 0);
    EXPECT_EQ(s.HighPoint, 0);
    EXPECT_EQ(s.Operator, QString());
    EXPECT_EQ(s.MeasureKind, 1);
}

TEST_F(SettingsCopy, ColumnWithoutValueLeavesItsVariable) {
    testsupport::Station station{testsupport::Station::kSchemaOnly};
    // A null QVariant stores the column without a value, which the copy skips instead of
    // overwriting the variable.
    station.addSettingsRow({{"HighPoint", QVariant()}, {"Operator", QVariant()}});
    station.open(s);
    s.HighPoint = 30;
    s.Operator = QStringLiteral("李四");
    ASSERT_TRUE(core::copySettings(s));
    EXPECT_EQ(s.HighPoint, 30);
    EXPECT_EQ(s.Operator, QStringLiteral("李四"));
    EXPECT_EQ(s.LowPoint, 16);  // the rest is still copied
}

TEST(SharedStateShape, LayerStatsFlatAndTableFormsMeet) {
    core::LayerStatsTable t;
    // at(i, j) and the flat index meet at j × 9 + i, so at(2, 1) is t[11].
    t.at(2, 0) = 251;
    t.at(2, 1) = 180;
    t.at(2, 2) = 37;
    EXPECT_EQ(t[2], 251);
    EXPECT_EQ(t[9 + 2], 180);
    EXPECT_EQ(t[18 + 2], 37);
}

TEST(SharedStateShape, PerStorehouseArraysGrowWithTheDepot) {
    core::resetShared();
    auto& s = core::shared();
    // Indexing past the current size grows the array, while value() past the end reads 0.
    s.FanStates[60][3] = 1;
    s.RunSelection[40] = 1;
    EXPECT_EQ(s.FanStates.value(60)[3], 1);
    EXPECT_EQ(s.RunSelection.value(40), 1);
    EXPECT_EQ(s.RunHouseNumbers.value(99), 0);
    // OutDate and PickedDate read the same value: writing one shows in the other.
    s.OutDate = QStringLiteral("2024-05-01");
    EXPECT_EQ(s.PickedDate, QStringLiteral("2024-05-01"));
    core::resetStartUpValues(s);
    EXPECT_EQ(s.CurveMode, 4);
    // A plain TEST has no TearDown, so it resets by hand.
    core::resetShared();
}

}  // namespace
