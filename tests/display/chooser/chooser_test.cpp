/*
 * Checks how readings blobs are decoded and air values are turned into text. It then drives
 * ChooserModel on a schema-only station the way the storehouse chooser would: load lists
 * storehouses, months and times, ch_Click and Combo1_Click change the selection, and ok either
 * accepts a measurement into shared state and MeasurementCaptions or says why it cannot. Each
 * Chooser case begins and ends with reset shared state and records message boxes through scoped
 * dialogs. The last fixture calls openmonth directly to check how restored texts and odd air
 * values are shown.
 */
#include <gtest/gtest.h>

#include "core/lookups/house_lookups.h"
#include "core/lookups/stored_text.h"
#include "display/chooser/chooser_model.h"
#include "display/chooser/openmonth.h"
#include "platform/dialogs.h"
#include "tests/support/station.h"

using namespace display;

namespace {

// Builds a 1024-byte blob of 512 words, each low byte first. Words not given keep the filler pair,
// which the decoding case expects to come out as 32767.
QByteArray blobOf(std::initializer_list<std::pair<std::uint8_t, std::uint8_t>> words) {
    QByteArray b(1024, '\0');
    for (int i = 0; i < 512; ++i) {
        b[2 * i] = char(0xFF);
        b[2 * i + 1] = char(0x7F);
    }
    int i = 0;
    // The given words fill the slots from 0 in order.
    for (auto [lo, hi] : words) {
        b[2 * i] = char(lo);
        b[2 * i + 1] = char(hi);
        ++i;
    }
    return b;
}

TEST(BlobDecoding, SlotsLimitsAndTheAverage) {
    core::Readings temps;
    temps.fill(7);
    // 0x88 0x13 = 5000 → invalid; 0x18 0xFC = −1000 counts; 0xEB 0x00 = 235.
    const ReadingFigures f = decodeIntoReadings(
        blobOf({{0x88, 0x13}, {0x18, 0xFC}, {0xEB, 0x00}, {0xEC, 0x00}}), 256, temps);
    EXPECT_EQ(temps[0], 32767);
    EXPECT_EQ(temps[1], -1000);
    EXPECT_EQ(temps[2], 235);
    EXPECT_EQ(temps[4], 32767);  // preset slot
    EXPECT_EQ(temps[255], 32767);
    EXPECT_EQ(temps[256], 7);  // beyond UnitPoints: kept
    EXPECT_EQ(temps[600], 7);
    // The 5000 slot and the filler slots count neither as valid readings nor as extremes.
    EXPECT_EQ(f.valid, 3);
    EXPECT_EQ(f.highest, 236);
    EXPECT_EQ(f.lowest, -1000);
    // nearbyint in the default rounding mode rounds halves to even, which the two checks below pin
    // down.
    EXPECT_EQ(f.average, static_cast<int>(std::nearbyint((-1000 + 235 + 236) / 3.0)));
    // Halves to even: 235 and 236 average to 235.5 → 236; 234 and 235 → 234.
    EXPECT_EQ(decodeIntoReadings(blobOf({{0xEB, 0}, {0xEC, 0}}), 2, temps).average, 236);
    EXPECT_EQ(decodeIntoReadings(blobOf({{0xEA, 0}, {0xEB, 0}}), 2, temps).average, 234);
}

TEST(BlobDecoding, AirValueMarkers) {
    EXPECT_EQ(airValueText(3276.7f), QStringLiteral("无效"));
    EXPECT_EQ(airValueText(3276.6f), QStringLiteral(" "));
    EXPECT_EQ(airValueText(23.5f), QStringLiteral("23.5"));
    // A value under 1 loses its leading zero.
    EXPECT_EQ(airValueText(-0.5f), QStringLiteral("-.5"));
}

struct Chooser : ::testing::Test {
    // The comma expression resets shared state before the reference binds. It runs before station
    // is built because members start in declaration order.
    core::SharedState& s = (core::resetShared(), core::shared());
    testsupport::Station station{testsupport::Station::kSchemaOnly};
    platform::ScopedScriptedDialogs dialogs;

    void TearDown() override { core::resetShared(); }

    // Storehouses are 2 × 2 × 2, so 8 points. left and top set the plan position that the
    // storehouse's button takes.
    void house(int number, const QString& name, int kind = 0, int left = 100, int top = 200) {
        testsupport::Storehouse h;
        h.number = number;
        h.name = name;
        h.kind = kind;
        h.rows = 2;
        h.cols = 2;
        h.layers = 2;
        station.addStorehouse(h);
        station.conn().exec(
            QStringLiteral("update BuildInfor set PlanLeft = ?, PlanTop = ? where HouseNo = ?"),
            {left, top, name});
    }
    // Every measurement gets the same air values and texts unless values replaces them. Its blob
    // holds 235 and 236, which average 235.5.
    void measurement(int number, const QString& date, const QVariantMap& values = {}) {
        QVariantMap row{{"InTemperature", 21.5},
                        {"OutTemperature", 18.0},
                        {"InHumidity", 60.0},
                        {"OutHumidity", 55.5},
                        {"GrainWater", 13.5},
                        {"TianQ", QStringLiteral("晴")},
                        {"JianCR", QStringLiteral("张三")}};
        for (auto it = values.begin(); it != values.end(); ++it) row[it.key()] = it.value();
        station.addMeasurement(number, date, blobOf({{0xEB, 0}, {0xEC, 0}}), row);
    }
    void open() {
        station.open(s);
        // Decoding uses 512 slots once the station is open.
        s.UnitPoints = 512;
    }
};

TEST_F(Chooser, OpeningSelectsTheFirstStorehouseItsNewestMonthAndLatestTime) {
    house(1, QStringLiteral("1号仓"), 0, 1200, 300);
    house(2, QStringLiteral("2号仓"));
    measurement(1, "2026-10-03 08:00:00");
    measurement(1, "2026-11-02 08:00:00");
    measurement(1, "2026-11-02 15:30:00");
    measurement(2, "2026-09-01 08:00:00");
    open();
    ChooserModel m(s);
    s.MainViewState = 2;
    // load selects storehouse 1, its newest month and that month's latest time, and sets
    // MainViewState back to 0.
    m.load();
    EXPECT_EQ(s.MainViewState, 0);
    ASSERT_EQ(m.buttons().size(), 2u);
    EXPECT_EQ(m.buttons()[0].caption, QStringLiteral("1号仓"));
    EXPECT_EQ(m.buttons()[0].tip, QStringLiteral("1号分机"));
    EXPECT_EQ(m.buttons()[0].left, 1200);
    // The selected storehouse's button is green and the others are yellow.
    EXPECT_EQ(m.buttons()[0].colour, QColor(0, 255, 0));
    EXPECT_EQ(m.buttons()[1].colour, QColor(255, 255, 0));
    EXPECT_EQ(m.months, (QStringList{"2026年10月", "2026年11月"}));
    EXPECT_EQ(m.monthText(), QStringLiteral("2026年11月"));
    EXPECT_EQ(m.timeText(), QStringLiteral("02日 15:30:00"));

    m.ch_Click(1);
    EXPECT_EQ(s.PickedHouseNo, 2);
    EXPECT_EQ(s.PickedHouseName, QStringLiteral("2号仓"));
    EXPECT_EQ(m.buttons()[0].colour, QColor(255, 255, 0));
    EXPECT_EQ(m.buttons()[1].colour, QColor(0, 255, 0));
    // Clicking the selected button again rebuilds the month list but keeps the colours.
    m.ch_Click(1);  // the selected button again: lists again, colours kept
    EXPECT_EQ(m.buttons()[1].colour, QColor(0, 255, 0));
    EXPECT_EQ(m.months, QStringList{"2026年09月"});

    m.ch_Click(0);
    // Choosing the older month lists its single time.
    m.Combo1_Click(0);
    EXPECT_EQ(m.times, QStringList{"03日 08:00:00"});
    EXPECT_TRUE(dialogs.dialogs.messages.empty());
}

TEST_F(Chooser, OkOpensTheMeasurementOfAFlatStorehouse) {
    house(1, QStringLiteral("1号仓"));
    measurement(1, "2026-11-02 08:00:00", {{"OutTemperature", 3276.7}});
    measurement(1, "2026-11-03 08:00:00", {{"OutHumidity", 3276.6}});
    open();
    ChooserModel m(s);
    m.load();
    MeasurementCaptions c;
    // ok on the latest time copies the storehouse, grid and time into shared state and lists the
    // month's times.
    ASSERT_EQ(m.ok(&c), ChooserModel::OkResult::Accepted);
    EXPECT_EQ(s.MainViewState, 1);
    EXPECT_EQ(s.CurHouseNo, 1);
    EXPECT_EQ(s.RowCount, 2);
    EXPECT_EQ(s.CurTestTime, QStringLiteral("2026年11月03日 08:00:00"));
    EXPECT_EQ(s.ChosenTestTime, s.CurTestTime);
    EXPECT_EQ(s.CurTestMonth, 11);
    EXPECT_EQ(s.CurTestYear, 2026);
    EXPECT_EQ(s.MonthTestCount, 2);
    EXPECT_EQ(s.MonthTimeList, (QStringList{"02日 08:00:00", "03日 08:00:00"}));
    EXPECT_FALSE(c.silo);
    // Label 5 shows 18 as stored, and label 7 shows a blank for the 3276.6 marker.
    EXPECT_EQ(c.labels[5], QStringLiteral("18"));
    EXPECT_EQ(c.labels[7], QStringLiteral(" "));
    EXPECT_EQ(c.labels[4], QStringLiteral("21.5"));
    EXPECT_EQ(c.labels[8], QStringLiteral("晴"));
    EXPECT_EQ(c.labels[3], QStringLiteral("23.6"));  // 235.5 → 236
    EXPECT_EQ(c.houseLabel, QStringLiteral("1号仓"));
    EXPECT_EQ(s.PointTemps[1], 236);

    // Picking the first time shows the record whose outside temperature is 3276.7, so label 5
    // reads 无效.
    m.Combo1_Click(0);
    m.timeIndex = 0;
    m.ok(&c);
    EXPECT_EQ(c.labels[5], QStringLiteral("无效"));
    EXPECT_EQ(c.labels[7], QStringLiteral("无效"));
}

// A storehouse whose grid, number or cable direction no window takes is not
// shown: told naming the value, the chooser stays open, nothing is drawn.
TEST_F(Chooser, AStorehouseWithValuesNoWindowTakesIsToldAndNotShown) {
    house(1, QStringLiteral("1号仓"));
    measurement(1, "2026-11-02 08:00:00");
    // A number is told as the storehouse is picked (its months would be
    // another's), instead of "no data"; the rest as OK would draw it.
    const struct {
        const char* spoil;
        const char* mend;
        const char* says;
        ChooserModel::OkResult ok;
    } cases[] = {
        {"UPDATE BuildInfor SET BudianLong = 0", "UPDATE BuildInfor SET BudianLong = 2",
         "仓房布点中仓房“1号仓”的“长/圈数”（表BuildInfor的BudianLong列）的值“0”不是1到512的整数",
         ChooserModel::OkResult::Failed},
        {"UPDATE StoreHouse SET HouseNo = 32767", "UPDATE StoreHouse SET HouseNo = 1",
         "仓房“1号仓”的编号不一致：仓房信息中的“仓库编号”（表StoreHouse的HouseNo列）是“32767”，"
         "仓房布点中的“仓编号”（表BuildInfor的HouseNu列）是“1”",
         ChooserModel::OkResult::Stay},
        {"UPDATE WenSWz SET CableDirection = 9", "UPDATE WenSWz SET CableDirection = 2",
         "检测设置中仓房“1号仓”的“电缆方向”（表WenSWz的CableDirection列）的值“9”不是1到4的整数",
         ChooserModel::OkResult::Failed},
        // A readings record that holds none of the grid's 8 points: never
        // read as readings (x'00ff' would show -25.6).
        {"UPDATE TestData SET TemperatureSet = x'00ff'",
         "UPDATE TestData SET TemperatureSet = zeroblob(1024)",
         "仓房“1号仓”2026年11月02日 08:00:00检测的“测温点温度”（表TestData的TemperatureSet列）"
         "的值是2个字节的二进制数据，应是16到1203个字节（该仓有8个测温点）",
         ChooserModel::OkResult::Failed},
        {"UPDATE TestData SET TemperatureSet = 'abc'",
         "UPDATE TestData SET TemperatureSet = zeroblob(1024)",
         "仓房“1号仓”2026年11月02日 08:00:00检测的“测温点温度”（表TestData的TemperatureSet列）"
         "的值“abc”不是16到1203个字节的二进制数据（该仓有8个测温点）",
         ChooserModel::OkResult::Failed},
        {"UPDATE TestData SET TemperatureSet = NULL",
         "UPDATE TestData SET TemperatureSet = zeroblob(1024)",
         "仓房“1号仓”2026年11月02日 08:00:00检测的“测温点温度”（表TestData的TemperatureSet列）"
         "没有值，应是16到1203个字节的二进制数据（该仓有8个测温点）",
         ChooserModel::OkResult::Failed},
        {"UPDATE BuildInfor SET HouseKind = '  '", "UPDATE BuildInfor SET HouseKind = 0",
         "仓房布点中仓房“1号仓”的“仓类型”（表BuildInfor的HouseKind列）没有值，应是0到2的整数",
         ChooserModel::OkResult::Failed},
    };
    // Each case spoils one value, expects the message naming it with the shared suffix and mends
    // the value before the next case. The station is reopened each time so the spoilt value is
    // read.
    for (const auto& k : cases) {
        SCOPED_TRACE(k.spoil);
        station.conn().exec(QString::fromUtf8(k.spoil));
        open();
        dialogs.dialogs.messages.clear();
        ChooserModel m(s);
        m.load();
        // Readings filled with 99 must survive a refused ok, so nothing is decoded into them.
        s.PointTemps.fill(99);
        MeasurementCaptions c;
        EXPECT_EQ(m.ok(&c), k.ok);
        EXPECT_EQ(
            dialogs.dialogs.texts(),
            QStringList{QString::fromUtf8(k.says) + QStringLiteral("，不能显示该仓的检测数据。")});
        EXPECT_EQ(s.MainViewState, 0);
        EXPECT_EQ(s.PointTemps[0], 99);
        EXPECT_TRUE(c.labels.empty());
        station.conn().exec(QString::fromUtf8(k.mend));
    }
    // With every value mended, the same storehouse is accepted, so each refusal came from its own
    // spoilt value.
    open();
    ChooserModel m(s);
    m.load();
    EXPECT_EQ(m.ok(nullptr), ChooserModel::OkResult::Accepted);
}

TEST_F(Chooser, AMissingRowKeepsTheChooserOpenAndTheReadings) {
    house(1, QStringLiteral("1号仓"));
    measurement(1, "2026-11-02 08:00:00");
    open();
    ChooserModel m(s);
    m.load();
    // The row is deleted after load, so ok finds the listed time but no record.
    station.conn().exec(QStringLiteral("delete from TestData"));
    s.PointTemps.fill(99);
    s.GrainAverage = 55;
    MeasurementCaptions c;
    EXPECT_EQ(m.ok(&c), ChooserModel::OkResult::RowMissing);
    EXPECT_EQ(s.MainViewState, 0);
    EXPECT_EQ(s.PointTemps[0], 99);
    // GrainAverage is reset to 0 even though the readings are left alone.
    EXPECT_EQ(s.GrainAverage, 0);
    EXPECT_TRUE(c.labels.empty());
}

// A unit type no window takes says nothing of how many readings a row holds:
// the chooser shows none (never 16 of them beside those an earlier
// measurement left), says why and stays open.
TEST_F(Chooser, AUnitTypeNoWindowTakesShowsNoReadings) {
    house(1, QStringLiteral("1号仓"));
    measurement(1, "2026-11-02 08:00:00");
    station.addSettingsRow({{"UnitType", 16}});
    station.open(s);
    ChooserModel m(s);
    m.load();
    s.PointTemps.fill(99);
    MeasurementCaptions c;
    EXPECT_EQ(m.ok(&c), ChooserModel::OkResult::Failed);
    EXPECT_EQ(dialogs.dialogs.texts(),
              QStringList{QStringLiteral("检测设置中的“分机类型”（表CanShuA的UnitType列）的值“16”"
                                         "不是512、256或255，不能显示检测数据。")});
    EXPECT_EQ(s.MainViewState, 0);
    EXPECT_EQ(s.PointTemps[1], 99);
}

TEST_F(Chooser, AStorehouseWithoutDataSaysSoAndOkOnlySetsTheStorehouse) {
    house(1, QStringLiteral("1号仓"));
    // Neither storehouse has a measurement, so load itself shows the no-data message once.
    house(3, QStringLiteral("3号仓"), 0);
    open();
    ChooserModel m(s);
    m.load();
    ASSERT_EQ(dialogs.dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.dialogs.messages[0].text, kNoDataText);
    EXPECT_EQ(dialogs.dialogs.messages[0].title, QStringLiteral("注意!"));
    EXPECT_TRUE(m.months.isEmpty());
    m.ch_Click(1);
    // ok with no time listed only sets the current storehouse and keeps the chooser open.
    EXPECT_EQ(m.ok(nullptr), ChooserModel::OkResult::Stay);
    EXPECT_EQ(s.CurHouseNo, 3);
    EXPECT_EQ(s.MainViewState, 0);
}

TEST_F(Chooser, ASiloShowsTheExtremesOfItsValidReadings) {
    // Kind 1 makes storehouse 5 a silo, whose captions use their own label slots.
    house(5, QStringLiteral("5号仓"), 1);
    measurement(5, "2026-11-02 08:00:00",
                {{"TemperatureSet", blobOf({{0xF6, 0xFF}, {0xEC, 0xFF}})}});  // -1.0, -2.0
    // The second record holds only filler words, so it has no valid reading.
    measurement(5, "2026-11-03 08:00:00", {{"TemperatureSet", blobOf({})}});
    open();
    ChooserModel m(s);
    m.load();
    m.timeIndex = 0;
    MeasurementCaptions c;
    ASSERT_EQ(m.ok(&c), ChooserModel::OkResult::Accepted);
    EXPECT_TRUE(c.silo);
    // Labels 8, 9 and 10 hold the highest, average and lowest valid reading, and label 24 holds
    // the grain water.
    EXPECT_EQ(c.labels[8], QStringLiteral("-1.0"));
    EXPECT_EQ(c.labels[10], QStringLiteral("-2.0"));
    EXPECT_EQ(c.labels[9], QStringLiteral("-1.5"));  // -15 tenths: halves to even stays -15
    EXPECT_EQ(c.labels[24], QStringLiteral("13.5"));
    EXPECT_EQ(s.SiloWeather, QStringLiteral("晴"));
    m.timeIndex = 1;
    m.ok(&c);
    EXPECT_EQ(c.labels[8], QStringLiteral("无效"));
    EXPECT_EQ(c.labels[10], QStringLiteral("无效"));
    EXPECT_EQ(c.labels[9], QStringLiteral("无效"));
}

TEST_F(Chooser, EveryStorehouseGetsAPlanButton) {
    // Sixty storehouses; each must get a plan button, and ch_Click by index must reach the last
    // one.
    for (int i = 1; i <= 60; ++i) house(i, QStringLiteral("仓%1").arg(i, 2, 10, QLatin1Char('0')));
    open();
    ChooserModel m(s);
    m.load();
    ASSERT_EQ(m.buttons().size(), 60u);
    m.ch_Click(59);
    EXPECT_EQ(s.PickedHouseNo, 60);
}

}  // namespace

namespace {

// A month restored from its backup file holds its texts in the file's
// fixed-width fields, blanks and all; they are shown without them, flat
// storehouse and silo alike.
struct RestoredTexts : Chooser {
    // 1号仓 (flat) and 5号筒仓 measured once with these values.
    void measuredWith(const QVariantMap& values) {
        house(1, QStringLiteral("1号仓"));
        house(5, QStringLiteral("5号筒仓"), 1);
        measurement(1, "2026-11-02 08:00:00", values);
        measurement(5, "2026-11-02 08:00:00", values);
        open();
        s.CurTestTime = QStringLiteral("2026年11月02日 08:00:00");
    }
    OpenedMonth shown(int number, int kind) {
        // Sets the storehouse and its kind, then opens the month at the fixed time through
        // openmonth.
        s.CurHouseNo = static_cast<std::int16_t>(number), s.CurHouseKind = kind;
        return openmonth(s.CurTestTime, s);
    }
};

TEST_F(RestoredTexts, AreShownWithoutTheirTrailingBlanks) {
    // Both texts are padded with trailing blanks, as a backup file's fixed-width fields leave
    // them.
    measuredWith({{"TianQ", QStringLiteral("晴") + QString(18, QLatin1Char(' '))},
                  {"JianCR", QStringLiteral("张三") + QString(16, QLatin1Char(' '))}});
    OpenedMonth flat = shown(1, 0);
    ASSERT_TRUE(flat.found);
    // Flat storehouses show the TianQ and JianCR texts in labels 8 and 9; silos show them in 6 and
    // 7.
    EXPECT_EQ(flat.captions.labels[8], QStringLiteral("晴"));
    EXPECT_EQ(flat.captions.labels[9], QStringLiteral("张三"));

    OpenedMonth silo = shown(5, 1);
    ASSERT_TRUE(silo.found);
    EXPECT_EQ(silo.captions.labels[6], QStringLiteral("晴"));
    EXPECT_EQ(silo.captions.labels[7], QStringLiteral("张三"));
    EXPECT_EQ(s.SiloWeather, QStringLiteral("晴"));
    // A blank the keeper typed first stays.
    EXPECT_EQ(core::withoutTrailingBlanks(QStringLiteral(" 多云  ")), QStringLiteral(" 多云"));
}

// An air value another program left (a text, a number no sensor reads,
// binary data) is shown as it lies in the file, never as a figure made of
// it; a value the round stores keeps its one decimal.
TEST_F(RestoredTexts, AirValuesNoRoundStoresAreShownAsStored) {
    // Each air field gets a value of another type: text, a huge double, an integer past the 32-bit
    // range and raw bytes.
    measuredWith({{"InTemperature", QStringLiteral("abc")},
                  {"InHumidity", 1e308},
                  {"OutTemperature", 2147483648LL},
                  {"OutHumidity", QByteArray("\x00\xff", 2)}});
    OpenedMonth flat = shown(1, 0);
    ASSERT_TRUE(flat.found);
    EXPECT_EQ(flat.captions.labels[4], QStringLiteral("abc"));
    EXPECT_EQ(flat.captions.labels[5], QStringLiteral("2147483648"));
    EXPECT_EQ(flat.captions.labels[6], QStringLiteral("1e+308"));
    // Binary data is shown as the words 二进制数据, not as its bytes.
    EXPECT_EQ(flat.captions.labels[7], QStringLiteral("二进制数据"));
    OpenedMonth silo = shown(5, 1);
    ASSERT_TRUE(silo.found);
    EXPECT_EQ(silo.captions.labels[4], QStringLiteral("abc"));
    // The silo captions show only the inside temperature and humidity, in labels 4 and 5.
    EXPECT_EQ(silo.captions.labels[5], QStringLiteral("1e+308"));
}

}  // namespace
