// The alarm analysis's day list and walk on a real station database.
#include "settings/alarms/alarm_walk.h"

#include <gtest/gtest.h>

#include "core/state/shown_measurement.h"
#include "core/stats/layer_statistics.h"
#include "tests/support/analysis_station.h"

using namespace settings;

namespace {

// Four storehouses of 2 × 2 × 2 points; in the first quarter the alarm
// temperature is 20 and two high points are allowed.
class AlarmWalkTest : public testsupport::AnalysisStation {
protected:
    void SetUp() override {
        AnalysisStation::SetUp();
        addHouse(1, QStringLiteral("1号仓"), 2, 2, 2);
        addHouse(2, QStringLiteral("2号仓"), 2, 2, 2);
        addHouse(3, QStringLiteral("3号仓"), 3, 2, 2, 3);  // its own grid and orientation
        addHouse(4, QStringLiteral("4号仓"), 2, 2, 2);
    }
    static std::vector<int> houses(const std::vector<DayRow>& rows) {
        std::vector<int> out;
        for (const DayRow& r : rows) out.push_back(r.houseNo);
        return out;
    }
};

TEST_F(AlarmWalkTest, DayListStartsWithTheShownRowThenTheOthersInTimeOrder) {
    addMeasurement(2, "2024-02-05 09:00:00", hot(0));
    addMeasurement(1, "2024-02-05 08:00:00", hot(0));
    addMeasurement(3, "2024-02-05 10:00:00", hot(0));
    addMeasurement(2, "2024-02-05 11:00:00", hot(0));  // saved twice that day
    addMeasurement(4, "2024-02-06 00:00:00", hot(0));  // next day
    addMeasurement(4, "2024-02-04 23:59:59", hot(0));  // day before
    auto conn = st.connect();
    const auto t = [](const char* d) { return QDateTime::fromString(d, "yyyy-MM-dd hh:mm:ss"); };
    // Shown first of the day: the day's order unchanged.
    EXPECT_EQ(houses(buildDayHouseList(*conn, {1, t("2024-02-05 08:00:00")})),
              (std::vector<int>{1, 2, 3, 2}));
    // Shown not first: its row is entry 1, the first row of the day follows.
    const auto list = buildDayHouseList(*conn, {3, t("2024-02-05 10:00:00")});
    EXPECT_EQ(houses(list), (std::vector<int>{3, 1, 2, 2}));
    EXPECT_EQ(list[3].testDate, t("2024-02-05 11:00:00"));
    // More rows than the old 50 entries.
    for (int i = 0; i < 60; ++i)
        addMeasurement(4, QStringLiteral("2024-03-01 10:%1:00").arg(i, 2, 10, QLatin1Char('0')),
                       hot(0));
    EXPECT_EQ(buildDayHouseList(*conn, {4, t("2024-03-01 10:00:00")}).size(), 60u);
}

TEST_F(AlarmWalkTest, WalkShowsEachRowFromItsOwnRowThenFinishes) {
    addMeasurement(1, "2024-02-05 08:00:00", hot(0));
    addMeasurement(2, "2024-02-05 09:00:00", hot(3));  // alarm
    addMeasurement(2, "2024-02-05 11:00:00", hot(1));  // the same storehouse, later
    addMeasurement(3, "2024-02-05 12:00:00", hot(1, 12));
    core::SharedState& s = open();
    choose(1, "2024-02-05 08:00:00");

    AlarmWalk w;
    startAnalysis(w, s);
    EXPECT_EQ(w.AnalysisDay, QStringLiteral("2024年02月05日"));
    EXPECT_EQ(w.quarter, QStringLiteral("一季度"));
    EXPECT_EQ(s.AlarmLevel, 1);

    struct Expect {
        int house;
        const char* name;
        int counted;
        int level;
    } steps[] = {{2, "2号仓", 3, 2}, {2, "2号仓", 1, 1}, {3, "3号仓", 1, 1}};
    for (const Expect& e : steps) {
        QString name;
        ASSERT_EQ(walkStep(w, s, &name), StepResult::Walked);
        EXPECT_EQ(w.ShownHouseNo, e.house);
        EXPECT_EQ(name, QString::fromUtf8(e.name));
        EXPECT_EQ(s.AlarmStats[2], e.counted) << e.name;
        EXPECT_EQ(s.AlarmLevel, e.level) << e.name;
        // The shared grid still describes the shown storehouse.
        EXPECT_EQ(s.RowCount, 2);
        EXPECT_EQ(s.CableOrientation, 1);
        EXPECT_EQ(w.source, core::kSourceOld);
    }
    EXPECT_EQ(walkStep(w, s, nullptr), StepResult::Finished);
    EXPECT_EQ(s.AlarmStats[2], 1);  // unchanged by the end

    restartAnalysis(w, s);
    EXPECT_EQ(w.WalkIndex, 1);
    EXPECT_EQ(s.AlarmStats[2], 0);
    ASSERT_EQ(walkStep(w, s, nullptr), StepResult::Walked);
    EXPECT_EQ(w.ShownHouseNo, 2);
}

// A walked row whose readings record holds none of its own storehouse's
// points counts nothing: neither in alarm nor calm, the refusal naming it;
// the walk goes on to the next row.
TEST_F(AlarmWalkTest, ARecordWithoutItsGridsReadingsIsToldAndCountsNothing) {
    addMeasurement(1, "2024-02-05 08:00:00", hot(0));
    addMeasurement(3, "2024-02-05 09:00:00", hot(3, 12));
    addMeasurement(2, "2024-02-05 10:00:00", hot(3));
    // Room for the 8 points of 1号仓, not for the 12 of 3号仓.
    st.exec(QStringLiteral("UPDATE TestData SET TemperatureSet = zeroblob(16) WHERE HouseNo = 3"));
    core::SharedState& s = open();
    choose(1, "2024-02-05 08:00:00");
    s.OldPointTemps.fill(250);
    AlarmWalk w;
    startAnalysis(w, s);
    QString name;
    ASSERT_EQ(walkStep(w, s, &name), StepResult::Walked);
    EXPECT_EQ(name, QStringLiteral("3号仓"));
    EXPECT_EQ(s.AlarmProblem.toStdString(),
              "仓房“3号仓”2024年02月05日 09:00:00检测的“测温点温度”（表TestData的TemperatureSet列）"
              "的值是16个字节的二进制数据，应是24到1203个字节（该仓有12个测温点），不能作报警分析");
    EXPECT_EQ(s.AlarmLevel, 0);
    EXPECT_EQ(s.AlarmStats, (decltype(s.AlarmStats){}));
    EXPECT_EQ(s.OldPointTemps[0], 250) << "nothing read from the record";
    ASSERT_EQ(walkStep(w, s, &name), StepResult::Walked);
    EXPECT_EQ(name, QStringLiteral("2号仓"));
    EXPECT_TRUE(s.AlarmProblem.isEmpty());
    EXPECT_EQ(s.AlarmLevel, 2);
}

// While a comparison holds its second measurement in PointTemps, the
// analysis names that measurement's day and walks that day.
TEST_F(AlarmWalkTest, DuringAComparisonTheDayIsTheComparedMeasurements) {
    addMeasurement(2, "2024-01-20 09:00:00", hot(3));
    addMeasurement(2, "2024-02-05 11:00:00", hot(1));
    addMeasurement(1, "2024-02-05 12:00:00", hot(0));
    core::SharedState& s = open();
    choose(2, "2024-02-05 11:00:00");
    s.CompareTime2 = QStringLiteral("2024年01月20日 09:00:00");
    s.BorrowedFromHouse = 2;
    s.BorrowedFromTime = s.CurTestTime;

    AlarmWalk w;
    startAnalysis(w, s);
    EXPECT_EQ(w.AnalysisDay, QStringLiteral("2024年01月20日"));
    EXPECT_EQ(w.shownRow.testDate, QDateTime(QDate(2024, 1, 20), QTime(9, 0)));
    EXPECT_EQ(walkStep(w, s, nullptr), StepResult::Finished);  // alone on its day

    core::endBorrowedReadings(s);
    startAnalysis(w, s);
    EXPECT_EQ(w.AnalysisDay, QStringLiteral("2024年02月05日"));
    ASSERT_EQ(walkStep(w, s, nullptr), StepResult::Walked);
    EXPECT_EQ(w.ShownHouseNo, 1);
}

TEST_F(AlarmWalkTest, OneRowDayFinishesAtOnceAndAnEmptyTableStops) {
    addMeasurement(1, "2024-02-05 08:00:00", hot(0));
    core::SharedState& s = open();
    choose(1, "2024-02-05 08:00:00");
    AlarmWalk w;
    startAnalysis(w, s);
    EXPECT_EQ(walkStep(w, s, nullptr), StepResult::Finished);

    st.exec("DELETE FROM TestData");
    restartAnalysis(w, s);
    // The shown row stands as entry 1 even when gone: nothing to walk to.
    EXPECT_EQ(walkStep(w, s, nullptr), StepResult::Finished);
}

TEST_F(AlarmWalkTest, QuarterNamesByMonth) {
    const std::pair<int, const char*> cases[] = {{3, "一季度"}, {4, "二季度"},  {6, "二季度"},
                                                 {9, "三季度"}, {12, "四季度"}, {0, ""}};
    for (const auto& [month, name] : cases) EXPECT_EQ(quarterName(month), QString::fromUtf8(name));
}

}  // namespace
