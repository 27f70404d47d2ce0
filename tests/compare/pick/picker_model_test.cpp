// The picker as data on a real station: the lists, the preselection at
// activation, the refusals of 确定 and the accepted choice.
#include <gtest/gtest.h>

#include "compare/pick/picker_model.h"
#include "tests/reports/report_station.h"

namespace {

using compare::PickerModel;
using reporttest::ReportStation;

// The model is built on the station's state and on the comparison state, which is also where ok()
// writes its results.
struct Picker : ::testing::Test {
    ReportStation st;
    compare::CompareState c;
    PickerModel m{st.s, c};

    void SetUp() override {
        st.house(1, 3, 4, 4);
        st.house(2, 3, 4, 4);
        st.addHouses();
        // Storehouse 1 has one April and three May measurements, two of them on the 3rd. This lets
        // activation pick two times from the same day.
        for (const char* t : {"2024-04-20 08:00:00", "2024-05-01 08:00:00", "2024-05-03 08:00:00",
                              "2024-05-03 16:30:00"})
            st.measurement(1, t, {{0, 200}});
        // Storehouse 2: its newest month holds one measurement.
        for (const char* t : {"2024-04-10 08:00:00", "2024-04-12 08:00:00", "2024-05-02 08:00:00"})
            st.measurement(2, t, {{0, 200}});
        st.open();
    }
    // As the chooser leaves it after choosing `house`'s newest measurement.
    void chosen(int house, const QStringList& months, const QStringList& times) {
        st.s.CurHouseNo = st.s.PickedHouseNo = static_cast<std::int16_t>(house);
        st.s.CurHouseName = st.s.PickedHouseName = QStringLiteral("%1号仓").arg(house);
        st.s.CurYearMonth = months.last();
        st.s.YearMonthList = months;
        st.s.MonthTimeList = times;
    }
};

TEST_F(Picker, ActivationPreselectsTheTwoNewestOfTheNewestMonth) {
    chosen(1, {"2024年04月", "2024年05月"}, {"01日 08:00:00", "03日 08:00:00", "03日 16:30:00"});
    m.load();
    EXPECT_EQ(m.title, QStringLiteral("当前为1号仓仓数据"));
    EXPECT_EQ(m.frames[0].months, (QStringList{"2024年04月", "2024年05月"}));
    m.frames[1].time = QStringLiteral("01日 08:00:00");  // a choice made before
    // Activation replaces the earlier choice in frame 1. Frame 0 gets the newest time of the
    // newest month and frame 1 the next newest, at index 1 of the three listed times.
    m.activate();
    EXPECT_EQ(m.frames[0].month + m.frames[0].time, QStringLiteral("2024年05月03日 16:30:00"));
    EXPECT_EQ(m.frames[1].month + m.frames[1].time, QStringLiteral("2024年05月03日 08:00:00"));
    EXPECT_EQ(m.frames[1].timeIndex, 1);
    EXPECT_EQ(m.ok(), PickerModel::OkResult::Accepted);
    EXPECT_EQ(st.s.CompareTime1, QStringLiteral("2024年05月03日 16:30:00"));
    EXPECT_EQ(st.s.CompareTime2, QStringLiteral("2024年05月03日 08:00:00"));
}

TEST_F(Picker, AOneMeasurementMonthLeavesRecordTwoEmptyUntilAnotherMonthIsPicked) {
    // Storehouse 2's newest month has a single measurement, so frame 1 gets only the month, an
    // empty time and index -1. ok() then refuses and writes no time.
    chosen(2, {"2024年04月", "2024年05月"}, {"02日 08:00:00"});
    m.load();
    m.activate();
    EXPECT_EQ(m.frames[1].month, QStringLiteral("2024年05月"));
    EXPECT_EQ(m.frames[1].time, QString());
    EXPECT_EQ(m.frames[1].timeIndex, -1);
    EXPECT_EQ(m.ok(), PickerModel::OkResult::Refused);
    EXPECT_TRUE(st.s.CompareTime1.isEmpty());
    // Clicking April for frame 1 lists that month's two times and selects the newer one, the 12th.
    m.monthClicked(1, 0);
    EXPECT_EQ(m.frames[1].times, (QStringList{"10日 08:00:00", "12日 08:00:00"}));
    EXPECT_EQ(m.frames[1].time, QStringLiteral("12日 08:00:00"));
    EXPECT_EQ(m.ok(), PickerModel::OkResult::Accepted);
    EXPECT_EQ(st.s.CompareTime2, QStringLiteral("2024年04月12日 08:00:00"));
}

TEST_F(Picker, EmptyIdenticalAndUnknownChoicesAreRefused) {
    chosen(1, {"2024年04月", "2024年05月"}, {"01日 08:00:00", "03日 08:00:00", "03日 16:30:00"});
    m.load();
    m.activate();
    const PickerModel::OkResult refused = PickerModel::OkResult::Refused;
    const PickerModel::OkResult noRow = PickerModel::OkResult::NoRow;
    // An empty or identical choice is refused outright. A time with no row is NoRow, even when it
    // is storehouse 2's real time.
    const struct {
        const char* what;
        QString month2, time2;
        PickerModel::OkResult result;
    } cases[] = {
        {"same choice", "2024年05月", "03日 16:30:00", refused},
        {"empty month", "", "03日 08:00:00", refused},
        {"typed, no row", "2024年05月", "04日 08:00:00", noRow},
        {"typed, no time", "2024年05月", "下午", noRow},
        {"storehouse 2's time", "2024年05月", "02日 08:00:00", noRow},
    };
    for (const auto& k : cases) {
        m.frames[1].month = k.month2;
        m.frames[1].time = k.time2;
        EXPECT_EQ(m.ok(), k.result) << k.what;
        // No refusal writes a comparison time or takes over the shown readings.
        EXPECT_TRUE(st.s.CompareTime1.isEmpty()) << k.what;
        EXPECT_FALSE(c.holdingShown) << k.what;
    }
    // A unit type no window takes: no readings to compare, never a table of
    // differences of 0.0.
    st.s.UnitPoints = 0;
    st.s.UnitTypeStored = -100;
    m.frames[1].month = QStringLiteral("2024年05月");
    m.frames[1].time = QStringLiteral("03日 08:00:00");
    EXPECT_EQ(m.ok(), PickerModel::OkResult::Unreadable);
    EXPECT_EQ(m.refusal(),
              QStringLiteral("检测设置中的“分机类型”（表CanShuA的UnitType列）的值“-100”"
                             "不是512、256或255，不能对比两次检测。"));
    EXPECT_TRUE(st.s.CompareTime1.isEmpty());
    EXPECT_FALSE(c.holdingShown);
}

TEST_F(Picker, ListsFollowTheShownStorehouseWhenTheChooserListedAnother) {
    chosen(1, {"2024年04月", "2024年05月"}, {"01日 08:00:00", "03日 08:00:00", "03日 16:30:00"});
    // Changing the picked storehouse after load must not change the lists, which stay with the
    // current storehouse 1.
    st.s.PickedHouseNo = 2;  // a plan button clicked after the chooser's OK
    st.s.PickedHouseName = QStringLiteral("2号仓");
    m.load();
    EXPECT_EQ(m.title, QStringLiteral("当前为1号仓仓数据"));
    EXPECT_EQ(m.frames[1].times, (QStringList{"01日 08:00:00", "03日 08:00:00", "03日 16:30:00"}));
    m.activate();
    EXPECT_EQ(m.ok(), PickerModel::OkResult::Accepted);
    // Both of storehouse 1's rows hold 200 at point 0, so a comparison made on its rows gives 200
    // - 200 = 0.
    EXPECT_EQ(st.s.DiffTemps[0], 0);
}

TEST_F(Picker, CancelEndsTheComparisonMode) {
    chosen(1, {"2024年05月"}, {"03日 08:00:00"});
    st.s.CompareMode = true;
    // Cancel clears CompareMode and sets MainViewState back to 1.
    m.cancel();
    EXPECT_FALSE(st.s.CompareMode);
    EXPECT_EQ(st.s.MainViewState, 1);
}

}  // namespace
