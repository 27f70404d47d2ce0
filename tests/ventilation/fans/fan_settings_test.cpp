// The fan settings window's logic on a real station database: what opening
// it stores and shows, choosing a storehouse, and the apply step.
#include <gtest/gtest.h>

#include "fan_station.h"
#include "ventilation/fans/fan_settings.h"

using namespace ventilation;
using ventilation::testing::FanStation;

namespace {

using Ints = std::vector<int>;

class FanSettingsTest : public FanStation {};

// Storehouse 1's rows are renumbered to 9, copied (copies get rowids after every existing row),
// stripped of the eight lowest rowids of 9, which are the originals, and renumbered back, so its
// rows sit last in the table. Loading must still list by storehouse number and show 东仓.
TEST_F(FanSettingsTest, LoadResetsEveryModeListsByNumberAndShowsTheFirstStorehouse) {
    exec("UPDATE TFCon SET ManualMode = 1");
    exec("UPDATE TFCon SET Purpose = 2, NaturalVent = 1, StartDelay = 90 WHERE HouseNo = 1");
    exec("UPDATE TFCon SET FanOn = 1 WHERE HouseNo = 1 AND TFJNo IN (2, 5)");
    // The table's own order puts storehouse 4 first.
    exec("UPDATE TFCon SET HouseNo = 9 WHERE HouseNo = 1");
    exec("INSERT INTO TFCon SELECT * FROM TFCon WHERE HouseNo = 9");
    exec(
        "DELETE FROM TFCon WHERE rowid IN (SELECT rowid FROM TFCon WHERE HouseNo = 9 ORDER BY "
        "rowid LIMIT 8)");
    exec("UPDATE TFCon SET HouseNo = 1 WHERE HouseNo = 9");
    // The session is opened only after the rows are shaped.
    core::SharedState& s = open();

    FanSettingsView v;
    ASSERT_TRUE(loadFanSettings(s, v));

    // Every row was set to ManualMode 1 above, so these zeros show that loading resets all
    // storehouses, not just the one shown.
    for (int h : {1, 2, 4}) EXPECT_EQ(column(h, "ManualMode"), Ints(8, 0)) << "storehouse " << h;
    EXPECT_EQ(v.houses, QStringList({"东仓", "西仓", "北仓"}));
    EXPECT_EQ(v.houseText, QStringLiteral("东仓"));
    // Stored purpose 2 shows as option index 1: purpose N maps to index N − 1.
    EXPECT_EQ(v.purpose, 1);
    EXPECT_EQ(v.mode, 0);
    EXPECT_EQ(v.kind, 1);
    EXPECT_EQ(v.delay, QStringLiteral("90"));
    // FanOn was set on TFJNo 2 and 5, so switches 1 and 4 (fan j + 1) are the only ones on.
    for (int j = 0; j < 8; ++j) EXPECT_EQ(v.switches[j], j == 1 || j == 4) << "fan " << j + 1;
    EXPECT_TRUE(dialogs.dialogs.messages.empty());
}

// How stored values show: purpose 1..3 picks its option and anything else
// keeps the one shown before; switch and kind 0 are 关 and 机械通风, any
// other value 开 and 自然通风.
TEST_F(FanSettingsTest, StoredValuesShowAsTheirOptions) {
    // The first three fields are written to storehouse 2's rows; the last three are what choosing
    // 西仓 must then show.
    struct Case {
        int purpose, kind, fanOn;
        int shownPurpose, shownKind;
        bool shownOn;
    };
    // Traces: purpose 3 shows index 2; purpose 0 and 9 are out of 1..3, so v.purpose keeps 2, the
    // value the case before left; kind 5 and −1 and switch 7 and −3 are nonzero, so they show 自然通风
    // and 开.
    const Case cases[] = {{1, 0, 0, 0, 0, false},
                          {2, 1, 1, 1, 1, true},
                          {3, 5, 7, 2, 1, true},
                          {0, 0, 0, 2, 0, false},
                          {9, -1, -3, 2, 1, true}};
    core::SharedState& s = open();
    FanSettingsView v;
    v.purpose = 2;  // shown before
    for (const Case& c : cases) {
        st.connect()->exec(
            "UPDATE TFCon SET Purpose = ?, NaturalVent = ?, FanOn = ? WHERE HouseNo = 2",
            {c.purpose, c.kind, c.fanOn});
        // The update went through a separate connection, so the session is opened again before
        // each choice.
        st.open(s);
        v.houseText = QStringLiteral("西仓");
        chooseFanHouse(s, v);
        EXPECT_EQ(v.purpose, c.shownPurpose) << "purpose " << c.purpose;
        EXPECT_EQ(v.kind, c.shownKind) << "kind " << c.kind;
        for (int j = 0; j < 8; ++j) EXPECT_EQ(v.switches[j], c.shownOn) << "switch " << c.fanOn;
    }
}

// Loading has already reset every mode to 0. Storehouse 4 is then set back to 1, and choosing it
// must clear only its first fan's row.
TEST_F(FanSettingsTest, ChoosingResetsTheFirstRowsModeOnly) {
    core::SharedState& s = open();
    FanSettingsView v;
    ASSERT_TRUE(loadFanSettings(s, v));
    exec("UPDATE TFCon SET ManualMode = 1 WHERE HouseNo = 4");
    st.open(s);
    v.houseText = QStringLiteral("北仓");
    chooseFanHouse(s, v);
    EXPECT_EQ(column(4, "ManualMode"), Ints({0, 1, 1, 1, 1, 1, 1, 1}));
    EXPECT_EQ(v.mode, 0);
}

// The view's purpose index 2 must be stored as Purpose 3, and only storehouse 2's rows may change.
TEST_F(FanSettingsTest, ApplyWritesTheSettingsToEveryRowAndSwitchesPerFan) {
    core::SharedState& s = open();
    FanSettingsView v;
    ASSERT_TRUE(loadFanSettings(s, v));
    v.houseText = QStringLiteral("西仓");
    chooseFanHouse(s, v);
    v.purpose = 2;
    v.kind = 1;
    v.delay = QStringLiteral("120");
    v.switches = {true, false, true, std::nullopt, true, false, false, true};
    exec("UPDATE TFCon SET FanOn = 1 WHERE HouseNo = 2 AND TFJNo = 4");
    st.open(s);

    EXPECT_EQ(applyFanSettings(s, v), ApplyOutcome::Stored);

    EXPECT_EQ(column(2, "Purpose"), Ints(8, 3));
    EXPECT_EQ(column(2, "ManualMode"), Ints(8, 0));
    EXPECT_EQ(column(2, "NaturalVent"), Ints(8, 1));
    EXPECT_EQ(column(2, "StartDelay"), Ints(8, 120));
    // FanOn was set to 1 on fan 4 at the start of this test. Its switch is nullopt, so the row
    // keeps that 1 and is not stored as off.
    EXPECT_EQ(column(2, "FanOn"), Ints({1, 0, 1, 1, 1, 0, 0, 1}));  // fan 4 unchosen: kept
    EXPECT_EQ(column(2, "Spare6"), Ints(8, 0));
    EXPECT_EQ(column(2, "Spare8"), Ints(8, 1));
    // The storehouses that were not chosen keep the station's values: Purpose 1 and every fan off.
    for (int h : {1, 4}) {
        EXPECT_EQ(column(h, "Purpose"), Ints(8, 1)) << "storehouse " << h;
        EXPECT_EQ(column(h, "FanOn"), Ints(8, 0)) << "storehouse " << h;
    }
}

// Fans 1, 2, 3, 5 ... in order: the switches show and store up to the gap;
// an unchosen purpose keeps column 2.
TEST_F(FanSettingsTest, SwitchesStopAtTheFirstGapInTheFanNumbers) {
    // Storehouse 1 keeps fans 1, 2, 3, 5, 6, 7, 8, seven rows in all, so every count below is 7.
    exec("DELETE FROM TFCon WHERE HouseNo = 1 AND TFJNo = 4");
    exec("UPDATE TFCon SET FanOn = 1, Purpose = 3 WHERE HouseNo = 1");
    core::SharedState& s = open();
    FanSettingsView v;
    ASSERT_TRUE(loadFanSettings(s, v));
    for (int j = 0; j < 8; ++j) EXPECT_EQ(v.switches[j].has_value(), j < 3) << "fan " << j + 1;

    // −1 is no option, so applying keeps the stored Purpose 3. The delay loaded from the rows, 60,
    // is written back as it was.
    v.purpose = -1;
    // All eight switches are set off, but only fans 1–3 are stored; fans 5–8 keep the FanOn 1 set
    // above.
    v.switches.fill(false);
    ASSERT_EQ(applyFanSettings(s, v), ApplyOutcome::Stored);
    EXPECT_EQ(column(1, "FanOn"), Ints({0, 0, 0, 1, 1, 1, 1}));  // fans 1 2 3 | 5 6 7 8
    EXPECT_EQ(column(1, "Purpose"), Ints(7, 3));
    EXPECT_EQ(column(1, "StartDelay"), Ints(7, 60));
}

// Purpose and switches are changed before each refused delay. Unchanged columns show that a
// BadDelay result writes no part of the settings. 32767 is accepted below and 32768 refused here.
TEST_F(FanSettingsTest, ADelayTheColumnCannotHoldStoresNothing) {
    core::SharedState& s = open();
    for (const char* bad : {"", "  ", "abc", "-1", "32768", "1.5", "6O", "99999999999"}) {
        FanSettingsView v;
        ASSERT_TRUE(loadFanSettings(s, v));
        v.purpose = 2;
        v.switches.fill(true);
        v.delay = QString::fromUtf8(bad);
        EXPECT_EQ(applyFanSettings(s, v), ApplyOutcome::BadDelay) << bad;
        EXPECT_EQ(column(1, "Purpose"), Ints(8, 1)) << bad;
        EXPECT_EQ(column(1, "FanOn"), Ints(8, 0)) << bad;
    }
    // Read as every other box reads a number.
    for (auto [text, stored] :
         {std::pair{"0", 0}, {"32767", 32767}, {" 45 ", 45}, {"1e1", 10}, {"+5", 5}}) {
        FanSettingsView v;
        ASSERT_TRUE(loadFanSettings(s, v));
        v.delay = QString::fromUtf8(text);
        // Surrounding spaces are trimmed, a leading plus is allowed and exponent form is read, so
        // "1e1" stores 10.
        EXPECT_EQ(applyFanSettings(s, v), ApplyOutcome::Stored) << text;
        EXPECT_EQ(column(1, "StartDelay"), Ints(8, stored)) << text;
    }
}

TEST_F(FanSettingsTest, ANameOfNoStorehouseGivesOneMessageAndChangesNothing) {
    core::SharedState& s = open();
    FanSettingsView v;
    ASSERT_TRUE(loadFanSettings(s, v));
    // The copy is taken so the switches can be checked as untouched after the failed choice.
    const FanSettingsView before = v;
    v.houseText = QStringLiteral("南仓");
    v.purpose = 2;

    chooseFanHouse(s, v);
    EXPECT_EQ(dialogs.dialogs.texts(), QStringList({"无对应的仓编号,请确认仓房基本表是否正确!"}));
    EXPECT_EQ(v.switches, before.switches);
    // The purpose the user picked is not reset when the name is not found.
    EXPECT_EQ(v.purpose, 2);

    // Applying under the unknown name stores nothing in any storehouse and adds a second message.
    EXPECT_EQ(applyFanSettings(s, v), ApplyOutcome::Nothing);
    EXPECT_EQ(dialogs.dialogs.messages.size(), 2u);
    for (int h : {1, 2, 4}) EXPECT_EQ(column(h, "Purpose"), Ints(8, 1));
}

// No storehouse 7 was added, so its rows stand under ErrCangName and loading gives one message.
TEST_F(FanSettingsTest, AFanRowWithoutStorehouseIsListedUnderTheLookupsName) {
    exec("UPDATE TFCon SET HouseNo = 7 WHERE HouseNo = 4");
    core::SharedState& s = open();
    FanSettingsView v;
    ASSERT_TRUE(loadFanSettings(s, v));
    EXPECT_EQ(v.houses, QStringList({"东仓", "西仓", "ErrCangName"}));
    EXPECT_EQ(dialogs.dialogs.texts(), QStringList({"无对应的仓名称,请确认仓房基本表是否正确!"}));
}

// With no fan rows, loading returns false and leaves mode at −1. Applying then does nothing, and
// neither step gives a message.
TEST_F(FanSettingsTest, AnEmptyFanTableOpensEmptyAndAppliesNothing) {
    exec("DELETE FROM TFCon");
    core::SharedState& s = open();
    FanSettingsView v;
    EXPECT_FALSE(loadFanSettings(s, v));
    EXPECT_TRUE(v.houses.isEmpty());
    EXPECT_EQ(v.mode, -1);
    EXPECT_EQ(applyFanSettings(s, v), ApplyOutcome::Nothing);
    EXPECT_TRUE(dialogs.dialogs.messages.empty());
}

}  // namespace
