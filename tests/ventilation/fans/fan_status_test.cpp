// The fan status window's logic on a real station database: the storehouse
// list, the display rule, the run and stop commands and the flags the
// window's unload leaves.
#include <gtest/gtest.h>

#include "fan_station.h"
#include "ventilation/fans/fan_status.h"

using namespace ventilation;
using ventilation::testing::FanStation;

namespace {

using Ints = std::vector<int>;

class FanStatusTest : public FanStation {};

// After +10 the storehouses are 11, 12, 14. Storehouse 14's rows are copied, then those of 11 and
// 12 in rowid order, and the 24 original rowids are deleted. The table order becomes 4, 1, 2, yet
// the list comes out by number.
TEST_F(FanStatusTest, EveryStorehouseOfTheFanTableIsListedInNumberOrder) {
    // Storehouse 3 is missing and storehouse 4's rows come first.
    exec("UPDATE TFCon SET HouseNo = HouseNo + 10");
    exec("INSERT INTO TFCon SELECT * FROM TFCon WHERE HouseNo = 14");
    exec("INSERT INTO TFCon SELECT * FROM TFCon WHERE HouseNo IN (11, 12) ORDER BY rowid");
    exec("DELETE FROM TFCon WHERE rowid IN (SELECT rowid FROM TFCon ORDER BY rowid LIMIT 24)");
    exec("UPDATE TFCon SET HouseNo = HouseNo - 10");
    core::SharedState& s = open();
    EXPECT_EQ(fanStatusHouses(s), QStringList({"东仓", "西仓", "北仓"}));
}

TEST_F(FanStatusTest, NoListWithoutFanRowsOrStorehouses) {
    // The deletes build on each other: the first pass empties only TFCon, the second empties both
    // tables.
    for (const char* table : {"TFCon", "BuildInfor"}) {
        exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
        core::SharedState& s = open();
        EXPECT_TRUE(fanStatusHouses(s).isEmpty()) << table;
    }
    EXPECT_TRUE(dialogs.dialogs.messages.empty());
}

TEST_F(FanStatusTest, DisplayRuleFollowsFanStatesAndKeepsOtherValues) {
    core::SharedState& s = open();
    // Element j + 1 of a FanStates entry drives fan j, and any nonzero value counts as running.
    // For storehouse 2 the values 0,1,2,0,1,7,0,1 become off,on,on,off,on,on,off,on.
    s.FanStates[2] = {0, 0, 1, 2, 0, 1, 7, 0, 1};
    s.FanStates[60] = {0, 1, 1, 1, 1, 1, 1, 1, 1};
    FanDisplay d;
    d.fill(true);
    applyFanStates(s, 2, d);
    EXPECT_EQ(d, (FanDisplay{false, true, true, false, true, true, false, true}));
    applyFanStates(s, 60, d);  // beyond the first 50 storehouses
    EXPECT_EQ(d, (FanDisplay{true, true, true, true, true, true, true, true}));
    applyFanStates(s, 0, d);   // no storehouse: nothing changes
    // Storehouse 0 leaves d all true from the line before; storehouse 61 has no FanStates entry,
    // so every fan shows stopped.
    applyFanStates(s, 61, d);  // never set: all stopped
    EXPECT_EQ(d, FanDisplay{});
}

TEST_F(FanStatusTest, MarkingManualTouchesOnlyThatStorehouse) {
    core::SharedState& s = open();
    // All eight rows of storehouse 2 are set to ManualMode 1; the other storehouses stay at 0.
    markHouseManual(s, 2);
    EXPECT_EQ(column(2, "ManualMode"), Ints(8, 1));
    EXPECT_EQ(column(1, "ManualMode"), Ints(8, 0));
    EXPECT_EQ(column(4, "ManualMode"), Ints(8, 0));
}

// The switches start from FanStates, so the stored ones hold the command
// alone, whatever the table held before.
TEST_F(FanStatusTest, CommandsStoreTheirSwitchesAndFindTheUnit) {
    struct Case {
        FanButton button;
        int fan;
        Ints stored;
    };
    // Before each case, fans 1 and 2 are on in every storehouse, and FanStates holds no running
    // fan. A Run stores only its own fan, Stop and StopAll store all off, and the return value is
    // storehouse 2's unit, 2.
    const Case cases[] = {{FanButton::Run, 3, {0, 0, 1, 0, 0, 0, 0, 0}},
                          {FanButton::Run, 8, {0, 0, 0, 0, 0, 0, 0, 1}},
                          {FanButton::Stop, 1, Ints(8, 0)},
                          {FanButton::StopAll, 0, Ints(8, 0)}};
    for (const Case& c : cases) {
        exec("UPDATE TFCon SET FanOn = CASE WHEN TFJNo <= 2 THEN 1 ELSE 0 END");
        core::SharedState& s = open();
        s.VentCommand = 0;
        EXPECT_EQ(runFanCommand(s, 2, c.button, c.fan), std::optional<int>(2));
        EXPECT_EQ(s.VentCommand, -1);
        EXPECT_EQ(column(2, "FanOn"), c.stored) << "fan " << c.fan;
        EXPECT_EQ(column(1, "FanOn"), Ints({1, 1, 0, 0, 0, 0, 0, 0}));
    }
}

// Storehouse 4 becomes 60 in both tables, so the unit returned is still 5. FanStates[60][2] marks
// fan 2 running, so running fan 5 leaves fans 2 and 5 on.
TEST_F(FanStatusTest, ARunningFanOfFanStatesStaysOnBeyondFifty) {
    exec("UPDATE TFCon SET HouseNo = 60 WHERE HouseNo = 4");
    exec("UPDATE BuildInfor SET HouseNu = 60 WHERE HouseNu = 4");
    core::SharedState& s = open();
    s.FanStates[60][2] = 1;
    EXPECT_EQ(runFanCommand(s, 60, FanButton::Run, 5), std::optional<int>(5));
    EXPECT_EQ(column(60, "FanOn"), Ints({0, 1, 0, 0, 1, 0, 0, 0}));
}

// Fans 8 and 7 are renumbered to 9 and 0 with FanOn 5. Those numbers have no switch, so the
// command leaves their value of 5.
TEST_F(FanStatusTest, RowsWithoutASwitchAreLeftAlone) {
    exec("UPDATE TFCon SET TFJNo = 9, FanOn = 5 WHERE HouseNo = 1 AND TFJNo = 8");
    exec("UPDATE TFCon SET TFJNo = 0, FanOn = 5 WHERE HouseNo = 1 AND TFJNo = 7");
    core::SharedState& s = open();
    ASSERT_TRUE(runFanCommand(s, 1, FanButton::Run, 1));
    // Ordered by fan number: 0, 1 ... 6, 9.
    EXPECT_EQ(column(1, "FanOn"), Ints({5, 1, 0, 0, 0, 0, 0, 5}));
}

// The three blocks build on each other: each runs on the tables the block before left.
TEST_F(FanStatusTest, CommandEndsEarlyOrFindsNoUnit) {
    {
        exec("DELETE FROM BuildInfor WHERE HouseNu = 2");
        core::SharedState& s = open();
        // Storehouse 2 has no storehouse row, so no unit is found and 0 comes back, but fan 4's
        // switch is still stored.
        EXPECT_EQ(runFanCommand(s, 2, FanButton::Run, 4), std::optional<int>(0));
        EXPECT_EQ(column(2, "FanOn"), Ints({0, 0, 0, 1, 0, 0, 0, 0}));
    }
    {
        exec("DELETE FROM BuildInfor");
        core::SharedState& s = open();
        // With no storehouse rows left, nullopt comes back, yet the switches are stored and
        // VentCommand becomes −1.
        EXPECT_EQ(runFanCommand(s, 1, FanButton::Run, 4), std::nullopt);
        EXPECT_EQ(column(1, "FanOn"), Ints({0, 0, 0, 1, 0, 0, 0, 0}));  // stored before
        EXPECT_EQ(s.VentCommand, -1);
    }
    {
        exec("DELETE FROM TFCon");
        core::SharedState& s = open();
        s.VentCommand = 0;
        // With no fan rows either, StopAll still sets VentCommand from 0 to −1.
        EXPECT_EQ(runFanCommand(s, 1, FanButton::StopAll, 0), std::nullopt);
        EXPECT_EQ(s.VentCommand, -1);
    }
}

TEST(FanTags, ATagBelongsToTheUnitOfItsFirstTwoDigits) {
    struct Case {
        const char* tag;
        int unit;
        bool on;
    };
    // The first two characters are read as the unit: "03" matches 3 but not 30, and "13" does not
    // match 3. Empty, non-digit and "00" tags match no unit, not even unit 0.
    const Case cases[] = {{"03fj东仓", 3, true},  {"13fj东仓", 3, false}, {"03fj东仓", 30, false},
                          {"32fj筒仓", 32, true}, {"", 0, false},         {"xxfj", 0, false},
                          {"00fj", 0, false}};
    for (const Case& c : cases)
        EXPECT_EQ(tagOnUnit(QString::fromUtf8(c.tag), c.unit), c.on) << c.tag << " " << c.unit;
}

// Every storehouse whose FanStates entry holds a nonzero value gets −1 in both flags, and every
// other storehouse gets 0. Storehouse 5 was −1 before and drops to 0; index 8 of storehouse 3
// counts too.
TEST(FanFlags, UnloadFlagsFollowFanStatesForEveryStorehouse) {
    core::SharedState s;
    s.Ventilating[5] = -1;
    s.VentRequested[5] = -1;
    s.FanStates[3][8] = 1;
    s.FanStates[7][2] = 9;  // any value other than 0 counts
    s.FanStates[60][1] = 1;
    settleVentilationFlags(s);
    for (int h = 1; h <= 60; ++h) {
        const int expected = (h == 3 || h == 7 || h == 60) ? -1 : 0;
        EXPECT_EQ(s.Ventilating.value(h), expected) << h;
        EXPECT_EQ(s.VentRequested.value(h), expected) << h;
    }
}

}  // namespace
