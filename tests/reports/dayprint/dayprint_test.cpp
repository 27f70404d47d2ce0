// The print window's logic on a real station: the day lists, the plan
// marks, the name lookups of one action and a print run that names the
// storehouses it could not print.
#include <gtest/gtest.h>

#include "platform/dialogs.h"
#include "platform/stop_begun.h"
#include "reports/dayprint/plan_marks.h"
#include "reports/dayprint/print_run.h"
#include "reports/lookups/house_numbers.h"
#include "reports/lookups/measurement_dates.h"
#include "reports/session/report_session.h"
#include "tests/print/qt_print.h"
#include "tests/reports/report_station.h"

namespace {

using core::windows::WindowId;
using reporttest::ReportStation;
using namespace reports;

// The positions hold numbers {1,2,3,2,0}, and 2 and 3 are measured; 9 is in no position and is
// ignored. Position 0 (number 1, unmeasured), position 3 (a repeat of 2) and position 4 (number 0)
// stay disabled. chosen() returns positions, not numbers: {1,2}. Clicking position 1 unchecks it,
// and clicking the disabled position 0 does nothing. clear() unchecks but keeps the marks enabled.
// clearAll() also disables them, so a later selectAll() finds nothing to select.
TEST(PlanMarks, MarkingClickingSelectAllAndClear) {
    PlanMarks m;
    m.reset({1, 2, 3, 2, 0});
    m.markMeasured({2, 3, 9});
    // The first button of a number is marked; a second button of it is not.
    const std::vector<bool> enabled{false, true, true, false, false};
    for (int i = 0; i < m.size(); ++i)
        EXPECT_EQ(m.marks()[size_t(i)].enabled, enabled[size_t(i)]) << i;
    EXPECT_EQ(m.chosen(), (std::vector<int>{1, 2}));
    m.click(1);
    m.click(0);  // disabled: nothing
    EXPECT_EQ(m.chosen(), (std::vector<int>{2}));
    m.selectAll();
    EXPECT_EQ(m.chosen(), (std::vector<int>{1, 2}));
    m.clear();
    EXPECT_TRUE(m.chosen().empty());
    EXPECT_TRUE(m.marks()[1].enabled);
    m.clearAll();
    m.selectAll();
    EXPECT_TRUE(m.chosen().empty());
}

// Dialogs are scripted, so messages are recorded rather than shown. House 1 has 3 rows and house 2
// has 13 rows; house 3 is a silo (kind 1) of 8 layers with its own name. 2024-05-03 has readings
// for all three houses, and 2024-05-17 only for house 3.
struct DayPrint : ::testing::Test {
    ReportStation st;
    platform::ScriptedDialogs dialogs;
    void SetUp() override {
        platform::setUserDialogs(&dialogs);
        st.house(1, 3, 4, 4);
        st.house(2, 13, 2, 3);
        st.house(3, 2, 6, 8, 1, QStringLiteral("3号筒仓"));
        st.addHouses();
        st.measurement(1, "2023-11-30 08:00:00", {{0, 180}});
        st.measurement(1, "2024-05-03 08:00:00", {{0, 181}});
        st.measurement(2, "2024-05-03 09:00:00", {{0, 182}});
        st.measurement(3, "2024-05-03 10:00:00", {{0, 183}});
        st.measurement(3, "2024-05-17 10:00:00", {{0, 184}});
        st.open();
    }
    void TearDown() override {
        // Without this, a stop begun by one test would still be set when the next test's run
        // starts.
        platform::forgetStop();  // the stop flag is the process's
        platform::setUserDialogs(nullptr);
    }
};

// The years and days come only from stored measurement times: 2023-11-30 gives the year 2023. An
// empty month and the out-of-range month 13 both give empty lists rather than an error.
TEST_F(DayPrint, DayListsComeFromTheStoredDates) {
    db::Connection& c = *st.s.data.MainDataEnv->conn;
    EXPECT_EQ(measurementYears(c), (std::vector<int>{2023, 2024}));
    EXPECT_EQ(measurementDays(c, 2024, 5), (std::vector<int>{3, 17}));
    EXPECT_TRUE(measurementDays(c, 2024, 6).empty());
    EXPECT_TRUE(measurementDays(c, 2024, 13).empty());
    EXPECT_EQ(housesMeasuredOn(c, QDate(2024, 5, 3)), (std::set<int>{1, 2, 3}));
    EXPECT_EQ(housesMeasuredOn(c, QDate(2024, 5, 17)), (std::set<int>{3}));
}

// Lookups of unknown names return 0 and show nothing at the time; the two unknown lookups produce
// a single message, shown only when tellUnknown() is called.
TEST_F(DayPrint, UnknownNamesAreToldOncePerAction) {
    HouseNumbers n(*st.s.data.MainDataEnv->conn);
    EXPECT_EQ(n.of(QStringLiteral("2号仓")), 2);
    EXPECT_EQ(n.of(QStringLiteral("旧仓")), 0);
    EXPECT_EQ(n.of(QStringLiteral("旧仓")), 0);
    EXPECT_TRUE(dialogs.messages.empty());
    n.tellUnknown();
    EXPECT_EQ(dialogs.texts(),
              QStringList{QStringLiteral("无对应的仓编号,请确认仓房基本表是否正确!")});
}

// 旧仓 has number 0 and is never passed to print. The silo's print step returns an error text. Three
// prints with two waits of 3 seconds means one pause between each pair of printed houses.
TEST_F(DayPrint, RunPrintsEachByItsLayoutAndNamesTheFailures) {
    std::vector<std::pair<WindowId, QString>> printed;
    int waits = 0;
    RunSteps steps;
    steps.print = [&](WindowId id, const QString& house) {
        printed.push_back({id, house});
        return house == QStringLiteral("3号筒仓") ? QStringLiteral("没有默认打印机") : QString();
    };
    steps.wait = [&](int seconds) {
        EXPECT_EQ(seconds, 3);
        ++waits;
    };
    const std::vector<RunHouse> houses{{QStringLiteral("1号仓"), 1},
                                       {QStringLiteral("2号仓"), 2},
                                       {QStringLiteral("旧仓"), 0},
                                       {QStringLiteral("3号筒仓"), 3}};
    const auto failures =
        runDayPrint(st.s, StoredReportKind::Storehouse, houses, QDate(2024, 5, 3), steps);
    // 3 cable rows: DataRlen10; 13: DataRlen16; the silo by its 8 layers: DataRlen16.
    ASSERT_EQ(printed.size(), 3u);
    EXPECT_EQ(printed[0].first, WindowId::DataRlen10);
    EXPECT_EQ(printed[1].first, WindowId::DataRlen16);
    EXPECT_EQ(printed[2].first, WindowId::DataRlen16);
    EXPECT_EQ(waits, 2);
    // Whatever the outcome, the run leaves no open report data connection behind.
    EXPECT_FALSE(st.s.ReportDataEnv && st.s.ReportDataEnv->conn &&
                 st.s.ReportDataEnv->conn->isOpen());
    // Failures are kept in the order of the input list: the unnumbered house is skipped before the
    // silo's print error, and a skipped house carries no reason checked here.
    ASSERT_EQ(failures.size(), 2u);
    EXPECT_EQ(failures[0].name, QStringLiteral("旧仓"));
    EXPECT_EQ(failures[1].name, QStringLiteral("3号筒仓"));
    EXPECT_EQ(failures[1].reason, QStringLiteral("没有默认打印机"));
    // With failures, the end message names each one and leaves out the completion text; an empty
    // list gives exactly that text.
    const QString end = runEndMessage(failures);
    EXPECT_TRUE(end.contains(QStringLiteral("旧仓")) && end.contains(QStringLiteral("3号筒仓")));
    EXPECT_FALSE(end.contains(QStringLiteral("打印完毕")));
    EXPECT_EQ(runEndMessage({}), QStringLiteral("打印完毕"));

    // The cable run: no wait; a storehouse without a measurement that day fails.
    printed.clear();
    // On 2024-05-17 only house 3 has readings, so it alone prints, with the cable layout DataRC4.
    // waits stays at 2. The other three houses and 旧仓 make four failures, listed from 1号仓 onward.
    const auto cable =
        runDayPrint(st.s, StoredReportKind::Cable, houses, QDate(2024, 5, 17), steps);
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(printed[0].first, WindowId::DataRC4);
    EXPECT_EQ(waits, 2);
    ASSERT_EQ(cable.size(), 4u);
    EXPECT_EQ(cable[0].name, QStringLiteral("1号仓"));
}

// The station's stop begins in the pause after the first storehouse: no next
// storehouse starts, and the skipped ones are not reported as printed.
TEST_F(DayPrint, TheStopEndsTheRunAfterTheStorehouseBeingPrinted) {
    QStringList printed;
    RunSteps steps;
    steps.print = [&](WindowId, const QString& house) {
        printed << house;
        return QString();
    };
    // Beginning the stop inside the first pause means the run stops before the second house; that
    // house and the third are returned as failures.
    steps.wait = [](int) { platform::beginStop(); };
    const std::vector<RunHouse> houses{
        {QStringLiteral("1号仓"), 1}, {QStringLiteral("2号仓"), 2}, {QStringLiteral("3号筒仓"), 3}};
    const auto failures =
        runDayPrint(st.s, StoredReportKind::Storehouse, houses, QDate(2024, 5, 3), steps);
    EXPECT_EQ(printed, QStringList{QStringLiteral("1号仓")});
    ASSERT_EQ(failures.size(), 2u);
    EXPECT_EQ(failures[0].name, QStringLiteral("2号仓"));
    EXPECT_EQ(failures[1].name, QStringLiteral("3号筒仓"));
    EXPECT_NE(runEndMessage(failures), QStringLiteral("打印完毕"));
    // The stopped run still closes the report data connection.
    EXPECT_FALSE(st.s.ReportDataEnv && st.s.ReportDataEnv->conn &&
                 st.s.ReportDataEnv->conn->isOpen());
}

}  // namespace
