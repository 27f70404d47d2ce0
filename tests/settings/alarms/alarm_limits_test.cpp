// The alarm limits of each storehouse, stored and then used by the alarm rule.
#include "settings/alarms/alarm_limits.h"

#include "core/stats/alarm_level.h"
#include "tests/settings/settings_station.h"

using namespace settings::alarms;
using settings::testing::SettingsStation;

namespace {

// Fills the boxes in order from index 0, one text per box.
AlarmBoxes boxes(std::initializer_list<const char*> texts) {
    AlarmBoxes b;
    int i = 0;
    for (const char* t : texts) b[i++] = QString::fromUtf8(t);
    return b;
}

}  // namespace

// The settings row sets AlarmMargin to 2.0, and the house starts with the limits 20, 25, 30, 20,
// 12. Applying defaultAlarmBoxes() changes only the first limit, to 15.
TEST_F(SettingsStation, DefaultLimitsGovernTheNextAlarmEvaluation) {
    station.addSettingsRow({{"AlarmMargin", 2.0}});
    addHouse(1, QStringLiteral("一号仓"));
    open();
    const auto houses = alarmHouses(s);
    ASSERT_EQ(houses.size(), 1u);
    EXPECT_EQ(*alarmLimits(s, 1), boxes({"20", "25", "30", "20", "12"}));
    const AlarmApply r = applyAlarmLimits(s, houses[0].houseNo, defaultAlarmBoxes());
    EXPECT_TRUE(r.stored);
    EXPECT_TRUE(r.message.isEmpty());
    EXPECT_EQ(*alarmLimits(s, 1), boxes({"15", "25", "30", "20", "12"}));

    // A July measurement: hot from 30 + 2 degrees; 12 hot points allowed.
    s.RowCount = 3, s.ColCount = 4, s.LayerCount = 4;
    s.CurTestTime = QStringLiteral("2024年07月20日 10:00:00");
    s.PointTemps.fill(250);
    // July falls in the third quarter, so box index 2, which is 30, applies. A point counts from
    // 30 + 2 = 32.0. The 13 readings of 320 count and the 319 does not. A count of 13 against 12
    // allowed gives level 2.
    for (int i = 0; i < 13; ++i) s.PointTemps[i] = 320;
    s.PointTemps[13] = 319;
    core::CountAlarmPoints(1, 0, s);
    EXPECT_EQ(s.AlarmStats[0], 30);
    EXPECT_EQ(s.AlarmStats[1], 12);
    EXPECT_EQ(s.AlarmStats[2], 13);
    EXPECT_EQ(s.AlarmLevel, 2);
}

// The first case is stored with its spaces trimmed. Each later case is refused and leaves those
// values unchanged. The test checks both through alarmLimits and through the raw AlarmTemp1 column
// of BaoJinSZ.
TEST_F(SettingsStation, AlarmBoxesAreWholeNumbersOrNothingIsStored) {
    addHouse(1, QStringLiteral("一号仓"));
    open();
    struct Case {
        AlarmBoxes in;
        QString message;
        AlarmBoxes after;
    };
    const QString quarter4 = QStringLiteral("四季度的报警温度必须是-50到100的整数");
    const Case cases[] = {
        {boxes({"26", "24", " 30 ", "-3", "0"}), "", boxes({"26", "24", "30", "-3", "0"})},
        {boxes({"1", "2", "3", "4", "五"}), kBadFormat, boxes({"26", "24", "30", "-3", "0"})},
        {boxes({"1", "2", "3", "40000", "5"}), quarter4, boxes({"26", "24", "30", "-3", "0"})},
        {boxes({"1", "", "3", "4", "5"}), kEmptyEntry, boxes({"26", "24", "30", "-3", "0"})},
        {boxes({"1", "2", " ", "4", "5"}), kEmptyEntry, boxes({"26", "24", "30", "-3", "0"})},
        // Figures no sensor reads, a negative count, a fraction never rounded:
        // the storehouse would be judged by a limit nobody typed.
        {boxes({"1", "2", "3", "-32768", "5"}), quarter4, boxes({"26", "24", "30", "-3", "0"})},
        {boxes({"1", "2", "3", "4", "-1"}), QStringLiteral("报警温度点数必须是0到32767的整数"),
         boxes({"26", "24", "30", "-3", "0"})},
        {boxes({"25.5", "2", "3", "4", "5"}),
         QStringLiteral("一季度的报警温度必须是-50到100的整数"),
         boxes({"26", "24", "30", "-3", "0"})},
    };
    for (const Case& c : cases) {
        const AlarmApply r = applyAlarmLimits(s, 1, c.in);
        EXPECT_EQ(r.message, c.message) << c.in[0].toStdString();
        EXPECT_EQ(*alarmLimits(s, 1), c.after);
        EXPECT_EQ(stored("BaoJinSZ", "AlarmTemp1", 1).toInt(), c.after[0].toInt());
    }
}

// The two storehouses share one name, so only their numbers tell them apart. Applying to houses[1]
// changes house 2 alone, and house 1 keeps its 20.
TEST_F(SettingsStation, AlarmLimitsOfTwoStorehousesOfOneName) {
    addHouse(1, QStringLiteral("东仓"));
    addHouse(2, QStringLiteral("东仓"));
    open();
    const auto houses = alarmHouses(s);
    ASSERT_EQ(houses.size(), 2u);
    EXPECT_EQ(houses[0].name, houses[1].name);
    ASSERT_TRUE(applyAlarmLimits(s, houses[1].houseNo, boxes({"1", "2", "3", "4", "5"})).stored);
    EXPECT_EQ((*alarmLimits(s, 2))[0], QStringLiteral("1"));
    EXPECT_EQ((*alarmLimits(s, 1))[0], QStringLiteral("20"));
}

// With no storehouses, a missing house number stores nothing and raises neither a returned message
// nor a dialog.
TEST_F(SettingsStation, EmptyAlarmTableStoresAndSaysNothing) {
    open();
    EXPECT_TRUE(alarmHouses(s).empty());
    const AlarmApply r = applyAlarmLimits(s, std::nullopt, AlarmBoxes{});
    EXPECT_FALSE(r.stored);
    EXPECT_TRUE(r.message.isEmpty());
    EXPECT_TRUE(dialogs.dialogs.messages.empty());
}
