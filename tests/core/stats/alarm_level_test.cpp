/*
 * Checks CountAlarmPoints, which fills AlarmStats with three values: the storehouse's alarm
 * temperature for the measurement's quarter, its allowed count of hot points, and how many
 * readings reach that temperature plus AlarmMargin. It then sets AlarmLevel to 0 when every
 * reading is invalid, 1 while the hot count stays within the allowed one, and 2 past it. Readings
 * are tenths of a degree, and the second argument picks PointTemps (0) or OldPointTemps (1).
 */
#include <gtest/gtest.h>

#include "core/stats/alarm_level.h"
#include "tests/support/station.h"

namespace {

struct AlarmLevel : ::testing::Test {
    void TearDown() override { core::resetShared(); }
    // Reset before binding and again in TearDown, so no test sees another's readings or limits.
    core::SharedState& s = (core::resetShared(), core::shared());
    testsupport::Station station{testsupport::Station::kSchemaOnly};

    void open(std::vector<testsupport::Storehouse> houses) {
        for (auto& h : houses) station.addStorehouse(h);
        station.open(s);
        s.CurHouseKind = 0;
        s.RowCount = 4, s.ColCount = 5, s.LayerCount = 4;  // 80 points
        s.AlarmMargin = 10;
        s.CurTestTime = QStringLiteral("2024年05月10日 10:00:00");
        // Every slot starts invalid, so only the points a test fills are counted.
        s.PointTemps.fill(core::kInvalidReading);
    }
    // alarm holds the four quarterly alarm temperatures and then the allowed count, as the quarter
    // and level tests read them.
    static testsupport::Storehouse house(int number, std::array<int, 5> alarm) {
        testsupport::Storehouse h;
        h.number = number;
        h.name = QStringLiteral("仓%1").arg(number);
        h.alarm = alarm;
        return h;
    }
    // Writes v into slots [from, from + n): fillFirst(3, 0, 12) sets slots 12, 13 and 14.
    void fillFirst(int n, std::int16_t v, int from = 0) {
        for (int i = from; i < from + n; ++i) s.PointTemps[i] = v;
    }
};

TEST_F(AlarmLevel, ExactlyAlarmTemperaturePlusMarginCounts) {
    open({house(1, {15, 25, 30, 20, 0})});
    // May is in the second quarter, so the limit is 25; 350 is 35.0, exactly 25 + 10, and counts,
    // and one hot point past an allowed 0 gives level 2.
    fillFirst(1, 350);
    core::CountAlarmPoints(1, 0, core::shared());
    EXPECT_EQ(s.AlarmStats, (std::array<std::int16_t, 3>{25, 0, 1}));
    EXPECT_EQ(s.AlarmLevel, 2);

    fillFirst(1, 349);
    core::CountAlarmPoints(1, 0, core::shared());
    EXPECT_EQ(s.AlarmStats[2], 0);
    EXPECT_EQ(s.AlarmLevel, 1);
}

TEST_F(AlarmLevel, AllowedCountAndLevels) {
    open({house(1, {20, 25, 30, 20, 12})});
    struct Case {
        int high, low, invalid;
        int level;
    };
    // With 12 allowed, 12 hot points are still level 1 and 13 are level 2; all 80 invalid give 0,
    // and valid low readings alone give 1.
    for (Case c : {Case{12, 3, 0, 1}, Case{13, 0, 0, 2}, Case{0, 0, 80, 0}, Case{0, 5, 0, 1}}) {
        s.PointTemps.fill(core::kInvalidReading);
        fillFirst(c.high, 400);
        fillFirst(c.low, 0, c.high);  // 0 is a valid, low reading here
        core::CountAlarmPoints(1, 0, core::shared());
        EXPECT_EQ(s.AlarmStats[2], c.high);
        EXPECT_EQ(s.AlarmLevel, c.level) << c.high << " high, " << c.low << " low";
    }
}

TEST_F(AlarmLevel, QuarterFromTheMeasurementTime) {
    open({house(1, {11, 22, 33, 44, 5})});
    // Each edge day falls in its month's quarter: March 15 in the first, April 1 starting the
    // second, September 30 in the third and October 1 starting the fourth.
    const std::pair<const char*, int> cases[] = {{"2024年03月15日 08:00:00", 11},
                                                 {"2024年04月01日 00:00:00", 22},
                                                 {"2024年09月30日 23:59:59", 33},
                                                 {"2024年10月01日 00:00:00", 44}};
    for (auto [time, temp] : cases) {
        s.CurTestTime = QString::fromUtf8(time);
        core::CountAlarmPoints(1, 0, core::shared());
        EXPECT_EQ(s.AlarmStats[0], temp) << time;
    }
}

TEST_F(AlarmLevel, SiloCountsCablesTimesLayersAndBigGridsAreRefused) {
    open({house(1, {20, 25, 30, 20, 300})});
    s.CurHouseKind = 1;
    // A silo counts ColCount × LayerCount slots, 10 × 20 = 200, whatever RowCount holds, and all
    // of them read 40.0.
    s.RowCount = 99, s.ColCount = 10, s.LayerCount = 20;
    s.PointTemps.fill(400);
    core::CountAlarmPoints(1, 0, core::shared());
    EXPECT_EQ(s.AlarmStats[2], 200);

    s.CurHouseKind = 0;
    // 650 points is more than the count takes, so it leaves AlarmStats as they were and the
    // planted 42 stays.
    s.RowCount = 13, s.ColCount = 10, s.LayerCount = 5;  // 650 points
    s.AlarmStats[2] = 42;
    core::CountAlarmPoints(1, 0, core::shared());
    EXPECT_EQ(s.AlarmStats[2], 42);
}

TEST_F(AlarmLevel, StorehouseWithoutLimitsGetsNewStorehouseDefaults) {
    // Storehouse 2 has no limits of its own, so in May it takes the defaults 25 and 12 instead of
    // storehouse 1's strict ones.
    auto bare = house(2, {});
    bare.baoJinSZ = false;
    open({house(1, {5, 5, 5, 5, 0}), bare});
    fillFirst(1, 400);
    core::CountAlarmPoints(1, 0, core::shared());  // strict limits of storehouse 1
    EXPECT_EQ(s.AlarmLevel, 2);

    core::CountAlarmPoints(2, 0, core::shared());  // not judged by storehouse 1's limits
    EXPECT_EQ(s.AlarmStats, (std::array<std::int16_t, 3>{25, 12, 1}));
    EXPECT_EQ(s.AlarmLevel, 1);
}

TEST_F(AlarmLevel, EmptyLimitTableUsesDefaultsAndOldReadingsAreASource) {
    open({});
    s.CurTestTime = QStringLiteral("2024年08月01日 09:00:00");
    s.OldPointTemps.fill(core::kInvalidReading);
    s.OldPointTemps[3] = 400;  // 40.0 ≥ 30 + 10
    // Source 1 reads OldPointTemps; with no limit rows at all, August takes the default 30 and an
    // allowed count of 12.
    core::CountAlarmPoints(1, 1, core::shared());
    EXPECT_EQ(s.AlarmStats, (std::array<std::int16_t, 3>{30, 12, 1}));
    EXPECT_EQ(s.AlarmLevel, 1);
}

}  // namespace
