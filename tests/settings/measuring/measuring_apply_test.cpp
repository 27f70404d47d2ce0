// 应用 of the measuring settings on a real station: the settings row, the
// unit parameters, the wiring and the cable direction, in order, and that a
// failing step leaves nothing behind.
#include "settings/measuring/measuring_apply.h"

#include <functional>
#include <string>

#include "settings/weather/weather_apply.h"
#include "tests/settings/settings_station.h"

using namespace settings::measuring;
using settings::testing::SettingsStation;

namespace {

// A settings station whose entry() rebuilds the measuring window's boxes from the current shared
// state, taking the first unit and the first storehouse.
class MeasuringApply : public SettingsStation {
protected:
    // What the window holds after opening on the station, with the boxes the
    // keeper filled.
    MeasureEntry entry() {
        MeasureEntry e;
        e.system = systemBoxes(s);
        // The window opens these boxes empty when nothing is stored. Filling them avoids the
        // "您的输入为空" refusal that AnEmptyBoxIsNamed checks.
        if (e.system.resistance.isEmpty()) e.system.resistance = QStringLiteral("0");
        if (e.system.waitTime.isEmpty()) e.system.waitTime = QStringLiteral("10");
        e.remote = s.RemoteMeasure != 0;
        e.measureMode = s.MeasureMode;
        e.hostVersion = s.HostVersion;
        // With units present, the first unit's stored parameters are used. Otherwise the defaults
        // are derived from the frame length held in memory.
        const auto units = unitChoices(s);
        if (!units.empty()) {
            e.unit = units.front();
            e.params = *unitParams(s, *e.unit);
        } else {
            e.params = defaultUnitParams(s.UnitFrameLength);
        }
        const auto houses = wiringHouses(s);
        if (!houses.empty()) {
            // One storehouse serves both the wiring and the direction boxes. A house with no
            // readable direction selects index 0.
            e.wiringHouse = e.directionHouse = houses.front().houseNo;
            e.wiring = *wiring(s, houses.front().houseNo);
            e.directionIndex = directionIndex(s, houses.front().houseNo).value_or(0);
        }
        return e;
    }
};

}  // namespace

// Without a settings row, the first apply creates it, filling the unedited columns with the
// defaults listed below.
TEST_F(MeasuringApply, FirstUseCreatesTheSettingsRow) {
    addUnit(1);
    open();
    // The window's design values: the first port, type 512 and an empty wait box.
    const SystemBoxes design = systemBoxes(s);
    EXPECT_EQ(design.portIndex, 0);
    EXPECT_EQ(design.unitType, QStringLiteral("512"));
    EXPECT_TRUE(design.waitTime.isEmpty());

    MeasureEntry e = entry();
    e.measureMode = 2;  // Ver6.2 (HostVersion 0 at first use) forces 实时测量
    e.hostVersion = 0;
    e.system.portIndex = 2;
    // The entry's empty resistance and wait boxes were filled by entry() with "0" and "10".
    const ApplyResult r = applyMeasureSettings(s, e);
    EXPECT_TRUE(r.message.isEmpty()) << r.message.toStdString();
    EXPECT_TRUE(r.settingsRowStored);
    EXPECT_FALSE(r.ventilationFollows);  // WenSWz is empty: the apply ends after the units

    // Comm 3 comes from port index 2: stored ports run 1 to 4 against indexes 0 to 3 (see
    // NoPortChosenIsAFailedStore).
    ASSERT_EQ(rowCount("CanShuA"), 1);
    for (auto [column, value] : {std::pair{"HighPoint", 24},
                                 {"LowPoint", 16},
                                 {"LastOutTemp", 25},
                                 {"LastOutHum", 50},
                                 {"Comm", 3},
                                 {"WaitTime", 10},
                                 {"UnitType", 512},
                                 {"OutSensorPos", 1},
                                 {"MeasureMode", 2},
                                 {"HostVersion", 0},
                                 {"HasOutTemp", 0}})
        EXPECT_EQ(stored("CanShuA", column).toInt(), value) << column;
    EXPECT_EQ(stored("CanShuA", "Resistance").toString(), QStringLiteral("0"));
    EXPECT_FALSE(stored("CanShuA", "RemoteMeasure").toBool());
    // Type 512 gives 512 points and a 1056 frame in memory once stored.
    EXPECT_EQ(s.UnitPoints, 512);
    EXPECT_EQ(s.UnitFrameLength, 1056);
}

// The cases run in order, so a refused type leaves the points and frame of the last accepted type,
// 512.
TEST_F(MeasuringApply, UnitTypeIsCheckedAsTypedAndDerivesPointsOnceStored) {
    station.addSettingsRow({{"UnitType", 512}});
    open();
    struct Case {
        const char* text;
        bool accepted;
        int points, frame;
    };
    // 255 and 256 both give 256 points, but the frames differ: 288 against 544. 128, a leading
    // blank and "512.0" are each refused as typed.
    for (Case c : {Case{"255", true, 256, 288}, Case{"256", true, 256, 544},
                   Case{"512", true, 512, 1056}, Case{"128", false, 512, 1056},
                   Case{" 512", false, 512, 1056}, Case{"512.0", false, 512, 1056}}) {
        MeasureEntry e = entry();
        e.system.unitType = QString::fromLatin1(c.text);
        const ApplyResult r = applyMeasureSettings(s, e);
        if (c.accepted) {
            EXPECT_TRUE(r.message.isEmpty()) << c.text;
            // The type is stored as the text typed.
            EXPECT_EQ(stored("CanShuA", "UnitType").toString(), QString::fromLatin1(c.text));
        } else {
            // Refusals share the kBadUnitType message under the 注意 title.
            EXPECT_EQ(r.message, kBadUnitType) << c.text;
            EXPECT_EQ(r.title, QStringLiteral("注意"));
        }
        EXPECT_EQ(s.UnitPoints, c.points) << c.text;
        EXPECT_EQ(s.UnitFrameLength, c.frame) << c.text;
    }
    // A refused type left the last accepted one stored.
    EXPECT_EQ(stored("CanShuA", "UnitType").toInt(), 512);
}

// The cases run in order, so the stored value is the last accepted one: 4, then 50 for every case
// after it.
TEST_F(MeasuringApply, WaitTimeRangeAndEmptyBoxes) {
    station.addSettingsRow({{"WaitTime", 10}});
    open();
    struct Case {
        const char* text;
        QString message;
        int stored;
        bool cleared;
    };
    // Out-of-range values clear the box; fractions inside the range are refused without clearing;
    // letters fail the store, and empty or blank input is named.
    const Case cases[] = {
        {"3.9", kWaitOutOfRange, 10, true},
        {"4", "", 4, false},
        {"50", "", 50, false},
        // A fraction is never rounded: the box would show what is not stored.
        {"50.5", QStringLiteral("等待时间必须是4到50的整数"), 50, false},
        {"50.4", QStringLiteral("等待时间必须是4到50的整数"), 50, false},
        {"50.6", kWaitOutOfRange, 50, true},
        {"abc", kModifyFailed, 50, false},
        {"", QStringLiteral("等待时间：您的输入为空"), 50, false},
        {" ", QStringLiteral("等待时间：您的输入为空"), 50, false},
    };
    for (const Case& c : cases) {
        MeasureEntry e = entry();
        e.system.waitTime = QString::fromLatin1(c.text);
        const ApplyResult r = applyMeasureSettings(s, e);
        // The stored value and the clearing of the box are checked against each case.
        EXPECT_EQ(r.message, c.message) << c.text;
        EXPECT_EQ(r.clearWaitTime, c.cleared) << c.text;
        EXPECT_EQ(stored("CanShuA", "WaitTime").toInt(), c.stored) << c.text;
    }
}

// An empty box is refused before anything is stored, named (the 电阻 box is
// greyed under 温度测量: the keeper must know which to fill). 电阻 is a text
// stored without its blanks, so blanks alone are as empty.
TEST_F(MeasuringApply, AnEmptyBoxIsNamed) {
    // Resistance 1000 and type 512 are the values that must survive every refusal below.
    station.addSettingsRow({{"WaitTime", 10}, {"Resistance", QStringLiteral("1000")}});
    addUnit(1);
    open();
    const struct {
        const char* name;
        std::function<void(MeasureEntry&)> empty;
        const char* says;
    } cases[] = {
        {"no resistance", [](MeasureEntry& e) { e.system.resistance.clear(); }, "电阻"},
        {"one blank", [](MeasureEntry& e) { e.system.resistance = " "; }, "电阻"},
        {"blanks", [](MeasureEntry& e) { e.system.resistance = "   "; }, "电阻"},
        {"no wait", [](MeasureEntry& e) { e.system.waitTime.clear(); }, "等待时间"},
        {"parameter 1", [](MeasureEntry& e) { e.params[0] = " "; }, "参数1"},
        {"parameter 4", [](MeasureEntry& e) { e.params[3].clear(); }, "参数4"},
        // The first in the window's order.
        {"wait and resistance",
         [](MeasureEntry& e) {
             e.system.waitTime.clear();
             e.system.resistance.clear();
         },
         "电阻"},
    };
    for (const auto& c : cases) {
        MeasureEntry e = entry();
        // A changed type would show if anything reached the file, so the type must still read 512
        // after each refusal.
        e.system.unitType = QStringLiteral("256");
        c.empty(e);
        const ApplyResult r = applyMeasureSettings(s, e);
        // The message is the box name followed by "：您的输入为空". With both boxes empty, 电阻 comes
        // first.
        EXPECT_EQ(r.message.toStdString(), std::string(c.says) + "：您的输入为空") << c.name;
        EXPECT_FALSE(r.settingsRowStored) << c.name;
        EXPECT_EQ(stored("CanShuA", "Resistance").toString(), QStringLiteral("1000")) << c.name;
        EXPECT_EQ(stored("CanShuA", "UnitType").toInt(), 512) << c.name;
    }
}

// Bad outside sensor positions are refused with nothing stored, and no pending edit is left for
// the next writer of the row.
TEST_F(MeasuringApply, BadOutsidePositionStoresNothingAndLeavesNoPendingEdit) {
    station.addSettingsRow({{"OutSensorPos", 3}, {"UnitType", 512}, {"WeatherIndex", 0}});
    open();
    // Memory is set to agree with the seeded row, so any partial store would show as a difference.
    s.UnitPoints = 512;
    s.UnitFrameLength = 1056;
    s.OutSensorPos = 3;
    const QString outside = QStringLiteral("外温湿位置必须是0到255的整数");
    for (auto [text, message] :
         {std::pair{"ab", kModifyFailed}, {"256", outside}, {"-1", outside}, {"2.5", outside}}) {
        MeasureEntry e = entry();
        e.system.unitType = QStringLiteral("256");
        e.system.outSensorPos = QString::fromLatin1(text);
        // Port index 3 would be stored as Comm 4, so it must not land either.
        e.system.portIndex = 3;
        const ApplyResult r = applyMeasureSettings(s, e);
        EXPECT_EQ(r.message, message) << text;
        EXPECT_FALSE(r.settingsRowStored);
    }
    // Memory still agrees with the file.
    EXPECT_EQ(s.UnitPoints, 512);
    EXPECT_EQ(s.OutSensorPos, 3);
    EXPECT_EQ(stored("CanShuA", "UnitType").toInt(), 512);

    // The next writer of the row stores only its own columns.
    const auto w = settings::weather::applyWeather(s, 3, QStringLiteral("李四"));
    EXPECT_TRUE(w.message.isEmpty());
    EXPECT_EQ(stored("CanShuA", "WeatherIndex").toInt(), 3);
    EXPECT_EQ(stored("CanShuA", "Comm").toInt(), 1);
    EXPECT_EQ(stored("CanShuA", "UnitType").toInt(), 512);
    EXPECT_EQ(stored("CanShuA", "OutSensorPos").toInt(), 3);
}

TEST_F(MeasuringApply, NoPortChosenIsAFailedStore) {
    station.addSettingsRow({{"Comm", 7}});
    open();
    MeasureEntry e = entry();
    // Comm 7 is outside 1 to 4, so the port box selects nothing.
    EXPECT_EQ(e.system.portIndex, -1);  // a stored port outside 1 to 4 shows no selection
    // An apply with no port selected fails, and Comm keeps 7.
    EXPECT_EQ(applyMeasureSettings(s, e).message, kModifyFailed);
    EXPECT_EQ(stored("CanShuA", "Comm").toInt(), 7);
}

// A wiring position out of range undoes the whole apply: the settings row, the unit parameters and
// the memory.
TEST_F(MeasuringApply, BadWiringStoresNoStepOfTheApply) {
    station.addSettingsRow();
    addUnit(1);
    addHouse(1, QStringLiteral("一号仓"));
    open();
    // Captured from the file and memory before the failing apply, for the rollback checks.
    const int typeBefore = stored("CanShuA", "UnitType").toInt();
    const int pointsBefore = s.UnitPoints;
    const int param4Before = stored("CanShuB", "Param4", 1).toInt();
    MeasureEntry e = entry();
    e.system.unitType = QStringLiteral("256");
    e.params = {QStringLiteral("121"), QStringLiteral("511"), QStringLiteral("512"),
                QStringLiteral("9")};
    e.wiring.onBoard = false;
    e.wiring.temp = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")};
    // 256 is one past the highest position accepted below (255).
    e.wiring.hum = {QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("256")};
    // Index 3 is stored as CableDirection 4 once the apply goes through.
    e.directionIndex = 3;
    const ApplyResult r = applyMeasureSettings(s, e);
    EXPECT_EQ(r.message, kModifyFailed);
    EXPECT_FALSE(r.settingsRowStored);
    EXPECT_FALSE(r.ventilationFollows);
    // The steps before the wiring are rolled back with it, memory follows.
    EXPECT_EQ(stored("CanShuA", "UnitType").toInt(), typeBefore);
    EXPECT_EQ(s.UnitPoints, pointsBefore);
    EXPECT_EQ(stored("CanShuB", "Param4", 1).toInt(), param4Before);
    // The settings recordset held in memory is also back at the old type.
    EXPECT_EQ(s.data.RsCanShuA->field(QStringLiteral("UnitType")).toInt(), typeBefore);
    EXPECT_TRUE(stored("WenSWz", "OnBoard", 1).toBool());
    EXPECT_EQ(stored("WenSWz", "TempLine", 1).toInt(), 0);
    EXPECT_EQ(stored("WenSWz", "CableDirection", 1).toInt(), 1);

    // A fraction is no position either: never rounded into one.
    e.wiring.hum[2] = QStringLiteral("2.5");
    EXPECT_EQ(applyMeasureSettings(s, e).message, kModifyFailed);
    EXPECT_EQ(stored("WenSWz", "HumPoint", 1).toInt(), 16);

    // Once the position is mended the whole apply goes through.
    e.wiring.hum[2] = QStringLiteral("255");
    const ApplyResult ok = applyMeasureSettings(s, e);
    EXPECT_TRUE(ok.message.isEmpty());
    // This time the station has a wiring row, so ventilation follows. MeasuringApply's first-use
    // test, with an empty WenSWz, expects false.
    EXPECT_TRUE(ok.ventilationFollows);
    EXPECT_FALSE(stored("WenSWz", "OnBoard", 1).toBool());
    EXPECT_EQ(stored("WenSWz", "HumPoint", 1).toInt(), 255);
    // Direction index 3 is stored as 4.
    EXPECT_EQ(stored("WenSWz", "CableDirection", 1).toInt(), 4);
}

TEST_F(MeasuringApply, LettersInAParameterKeepTheUnitRow) {
    station.addSettingsRow();
    // Unit 1's parameters 100, 200, 300, 4 are what every refused case must leave in its row.
    addUnit(1, {100, 200, 300, 4});
    open();
    // Letters, a fraction where the column holds whole numbers (stored as 2
    // once), a number the column cannot hold: the unit's row as it was.
    for (auto [text, message] : {std::pair{"5l0", kModifyFailed},
                                 {"2.5", QStringLiteral("参数2必须是-32768到32767的整数")},
                                 {"40000", QStringLiteral("参数2必须是-32768到32767的整数")}}) {
        // Each case starts from the stored parameters and changes only the second.
        MeasureEntry e = entry();
        e.params[1] = QString::fromLatin1(text);
        const ApplyResult r = applyMeasureSettings(s, e);
        EXPECT_EQ(r.message, message) << text;
        EXPECT_FALSE(r.settingsRowStored);  // the settings row went back with it
        EXPECT_EQ(stored("CanShuB", "Param2", 1).toInt(), 200);
    }
}

// --- Unit parameters, wiring and direction ---------------------------------------

TEST_F(MeasuringApply, EveryUnitIsReachableByItsNumber) {
    // Unit numbers 1, 2 and 5 leave a gap at 3.
    station.addSettingsRow();
    addUnit(1, {101, 1, 1, 1});
    addUnit(2, {102, 2, 2, 2});
    addUnit(5, {105, 5, 5, 5});
    open();
    // Units are listed by number, and a number with no row gives no parameters.
    EXPECT_EQ(unitChoices(s), (std::vector<int>{1, 2, 5}));
    EXPECT_EQ((*unitParams(s, 5))[0], QStringLiteral("105"));
    EXPECT_FALSE(unitParams(s, 3));

    MeasureEntry e = entry();
    // Editing unit 5 writes only that unit's row. The other rows keep their values and no row is
    // added.
    e.unit = 5;
    e.params = {QStringLiteral("7"), QStringLiteral("8"), QStringLiteral("9"),
                QStringLiteral("10")};
    EXPECT_TRUE(applyMeasureSettings(s, e).message.isEmpty());
    EXPECT_EQ(stored("CanShuB", "Param1", 5).toInt(), 7);
    EXPECT_EQ(stored("CanShuB", "Param1", 1).toInt(), 101);
    EXPECT_EQ(stored("CanShuB", "Param1", 2).toInt(), 102);
    EXPECT_EQ(rowCount("CanShuB"), 3);
}

TEST_F(MeasuringApply, DefaultParametersFollowTheStoredFrameLength) {
    // 参数缺省 reads UnitFrameLength: a type only counts once applied.
    station.addSettingsRow({{"UnitType", 512}});
    addUnit(1);
    open();
    // One entry is reused across types, and only its type changes.
    MeasureEntry e = entry();
    // Each type is applied first, because the defaults read the frame length stored in memory. 255
    // (frame 288) gives 240 for parameters 2 and 3; 512 and 256 (frames 1056 and 544) give 510.
    for (auto [type, p2] : {std::pair{"255", "240"}, {"512", "510"}, {"256", "510"}}) {
        e.system.unitType = QString::fromLatin1(type);
        ASSERT_TRUE(applyMeasureSettings(s, e).message.isEmpty());
        EXPECT_EQ(defaultUnitParams(s.UnitFrameLength),
                  (UnitParams{"120", QString::fromLatin1(p2), QString::fromLatin1(p2), "8"}))
            << type;
    }
}

TEST_F(MeasuringApply, WiringAndDirectionGoToTheirOwnStorehouses) {
    station.addSettingsRow();
    addUnit(1);
    // Directions 1 and 3 select indexes 0 and 2: the index is the direction minus one.
    addHouse(1, QStringLiteral("一号仓"), 1);
    addHouse(2, QStringLiteral("二号仓"), 3);
    open();
    const auto houses = wiringHouses(s);
    ASSERT_EQ(houses.size(), 2u);
    EXPECT_EQ(houses[1].name, QStringLiteral("二号仓"));
    EXPECT_EQ(directionIndex(s, 2), 2);

    MeasureEntry e = entry();
    // The wiring house and the direction house differ, so one apply writes to two storehouse rows.
    e.wiringHouse = 1;
    e.wiring = *wiring(s, 1);
    e.wiring.onBoard = false;
    e.wiring.hasHum = false;
    e.wiring.temp = defaultTempPosition();
    e.wiring.temp[0] = QStringLiteral("2");
    e.directionHouse = 2;
    e.directionIndex = 1;
    ASSERT_TRUE(applyMeasureSettings(s, e).message.isEmpty());
    EXPECT_FALSE(stored("WenSWz", "OnBoard", 1).toBool());
    EXPECT_EQ(stored("WenSWz", "TempLine", 1).toInt(), 2);
    EXPECT_EQ(stored("WenSWz", "HasHum", 1).toInt(), 0);
    // House 1 keeps direction 1, while house 2 gets index 1 stored as 2. House 2's wiring stays on
    // the board.
    EXPECT_EQ(stored("WenSWz", "CableDirection", 1).toInt(), 1);
    EXPECT_EQ(stored("WenSWz", "CableDirection", 2).toInt(), 2);
    EXPECT_TRUE(stored("WenSWz", "OnBoard", 2).toBool());

    // Back on the extension board: the stored positions stay.
    e.wiring.onBoard = true;
    // Back on the board, the typed positions are not stored, and TempLine keeps 2.
    e.wiring.temp = {QStringLiteral("9"), QStringLiteral("9"), QStringLiteral("9")};
    ASSERT_TRUE(applyMeasureSettings(s, e).message.isEmpty());
    EXPECT_TRUE(stored("WenSWz", "OnBoard", 1).toBool());
    EXPECT_EQ(stored("WenSWz", "TempLine", 1).toInt(), 2);
}

// Rows are chosen by house number, not by name, so two houses named 东仓 stay apart.
TEST_F(MeasuringApply, TwoStorehousesOfOneNameKeepTheirOwnRows) {
    station.addSettingsRow();
    addUnit(1);
    addHouse(1, QStringLiteral("东仓"), 1);
    addHouse(2, QStringLiteral("东仓"), 4);
    open();
    const auto houses = wiringHouses(s);
    ASSERT_EQ(houses.size(), 2u);
    EXPECT_EQ(houses[0].name, houses[1].name);
    EXPECT_EQ(houses[1].houseNo, 2);
    // Direction 4 selects index 3. Index 2 for house 2 is then stored as 3, leaving house 1 at 1.
    EXPECT_EQ(directionIndex(s, houses[1].houseNo), 3);

    MeasureEntry e = entry();
    e.directionHouse = houses[1].houseNo;
    e.directionIndex = 2;
    ASSERT_TRUE(applyMeasureSettings(s, e).message.isEmpty());
    EXPECT_EQ(stored("WenSWz", "CableDirection", 1).toInt(), 1);
    EXPECT_EQ(stored("WenSWz", "CableDirection", 2).toInt(), 3);
}

TEST_F(MeasuringApply, StoredDirectionOutsideItsRangeSelectsNothing) {
    addHouse(1, QStringLiteral("一号仓"), 7);
    open();
    // Direction 7 selects nothing, and neither does a house number with no row.
    EXPECT_FALSE(directionIndex(s, 1));
    EXPECT_FALSE(directionIndex(s, 9));  // no row
}
