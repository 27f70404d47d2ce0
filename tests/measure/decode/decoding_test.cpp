#include <gtest/gtest.h>

#include "measure/decode/unit_decoder.h"
#include "measure/decode/unit_payload.h"
#include "measure/decode/word_converters.h"
#include "tests/measure/decode/wiring_fixture.h"

using namespace measure;
using namespace measure::testing;

TEST(ChannelPositions, RankAmongTheUnitsUsedChannels) {
    struct Case {
        std::vector<std::pair<int, int>> outIn;  // per storehouse on unit 1
        int count;                               // CountEnvChannels
        std::vector<ChannelPositions> positions;
    };
    const Case cases[] = {
        {{{1, 2}}, 2, {{1, 2}}},
        // Two storehouses share outside channel 1: one outside channel.
        {{{1, 2}, {1, 3}}, 3, {{1, 2}, {1, 3}}},
        // In-store 1 and 2, outside 5.
        {{{5, 1}, {0, 2}}, 3, {{3, 1}, {0, 2}}},
        // Used channels 2, 3 and 7.
        {{{7, 2}, {0, 3}}, 3, {{3, 1}, {0, 2}}},
        // Used channel 3 alone.
        {{{0, 3}}, 1, {{0, 1}}},
        // A channel number beyond 16 is no channel.
        {{{0, 17}, {0, 2}}, 1, {{0, 0}, {0, 1}}},
    };
    for (const Case& c : cases) {
        DepotWiring w;
        int no = 1;
        for (auto [out, in] : c.outIn)
            w.houses.push_back(house(QString("仓%1").arg(no), no, 1, 1, out, in)), ++no;
        w.houses.push_back(house("别的分机", 99, 2, 1, 4, 9));  // other unit: never counts
        EXPECT_EQ(CountEnvChannels(w, 1), c.count);
        for (std::size_t i = 0; i < c.positions.size(); ++i) {
            const ChannelPositions p = HouseChannelPositions(w, static_cast<int>(i) + 1);
            EXPECT_EQ(p.outside, c.positions[i].outside) << "storehouse " << i + 1;
            EXPECT_EQ(p.inside, c.positions[i].inside) << "storehouse " << i + 1;
        }
    }
}

TEST(SplitterTable, StorehouseNumberThenSplitterNumberUpToTheSplitterCount) {
    DepotWiring w;
    // BuildInfor order is by name; the table is by number.
    w.houses = {house("A仓", 7, 3, 2, 1, 2), house("B仓", 2, 3, 3, 0, 3),
                house("C仓", 5, 4, 1, 0, 1)};
    // Storehouse 7 laid out by the layout editor: rows 0..15, first two with 15.
    for (int i = 0; i < 16; ++i) w.splitters.push_back({7, 15 - i, (15 - i) < 2 ? 15 : 0});
    addSplitters(w, 2, {10, 11, 12, 13});  // the fourth is beyond FxqCount 3
    addSplitters(w, 5, {9});               // another unit
    const std::vector<SplitterEntry> expected = {{1, 2, 10}, {2, 2, 11}, {3, 2, 12},
                                                 {0, 7, 15}, {1, 7, 15}, {2, 7, 0}};
    EXPECT_EQ(BuildSplitterTable(w, 3), expected);
    EXPECT_EQ(housesOnUnit(w, 3), (std::vector<int>{2, 7}));
    EXPECT_EQ(UnitHouseList(w, 3), (std::vector<int>{7, 2}));  // BuildInfor order
}

TEST(SplitterTable, GrowsWithTheDepotAndLeavesUnknownNamesOut) {
    DepotWiring w;
    for (int i = 1; i <= 14; ++i) {
        w.houses.push_back(house(QString("仓%1").arg(i), i, 1, 1, 0, 1));
        addSplitters(w, i, {2});
    }
    w.houses.push_back(house("未登记", 0, 1, 1, 0, 1));  // not in StoreHouse
    EXPECT_EQ(housesOnUnit(w, 1).size(), 14u);
    EXPECT_EQ(BuildSplitterTable(w, 1).size(), 14u);
    EXPECT_EQ(UnitHouseList(w, 1).size(), 14u);
}

namespace {
// One storehouse, outside 1, in-store 2, two splitters of 15 points.
DepotWiring oneHouse() {
    DepotWiring w;
    w.houses = {house("1号仓", 1, 1, 2, 1, 2)};
    addSplitters(w, 1, {15, 15});
    return w;
}
}  // namespace

TEST(DecodeUnitData, LengthChecksAndTheirMessages) {
    const DepotWiring w = oneHouse();
    std::vector<std::uint8_t> b(67, 0x01);
    DecodeOutcome o = DecodeUnitData(b, 1, w);
    EXPECT_EQ(o.status, DecodeStatus::TooShort);
    EXPECT_EQ(o.message, QStringLiteral("需要68个字节长度"));
    EXPECT_EQ(o.title, QStringLiteral("检测出错"));

    b.resize(69, 0x01);  // odd: the last byte is ignored
    o = DecodeUnitData(b, 1, w);
    ASSERT_EQ(o.status, DecodeStatus::Ok);
    EXPECT_EQ(o.data.values.size(), 34u);
    EXPECT_EQ(o.data.envChannels, 2);

    o = DecodeUnitData(b, 2, w);  // nothing configured on unit 2
    EXPECT_EQ(o.status, DecodeStatus::NoEnvChannels);
    EXPECT_EQ(o.message, QStringLiteral("未设置分机的仓温个数"));

    o = DecodeUnitData(std::vector<std::uint8_t>{}, 1, w);
    EXPECT_EQ(o.status, DecodeStatus::TooShort);
}

TEST(DecodeUnitData, EachWordByItsPositionThenTheRangeCheck) {
    const DepotWiring w = oneHouse();
    std::vector<std::uint8_t> b;
    pushWord(b, 6500);    // outside temperature 23.5
    pushWord(b, 1500);    // outside humidity 54.4
    pushWord(b, 0x0064);  // in-store temperature -40.5 → invalid
    pushWord(b, 0xFFFF);  // in-store humidity: no answer
    for (int k = 0; k < 30; ++k) pushWord(b, pointWord(10.0 + k));
    pushWord(b, 0x0650);  // 101.0: a spare word after the points, decoded and range-checked
    const DecodeOutcome o = DecodeUnitData(b, 1, w);
    ASSERT_EQ(o.status, DecodeStatus::Ok);
    const auto& v = o.data.values;
    ASSERT_EQ(v.size(), 35u);
    EXPECT_EQ(v[0], 23.5f);
    EXPECT_EQ(v[1], 54.4f);
    EXPECT_EQ(v[2], kInvalid);
    EXPECT_EQ(v[3], kInvalid);
    EXPECT_EQ(v[4], 10.0f);
    EXPECT_EQ(v[33], 39.0f);
    EXPECT_EQ(v[34], kInvalid);
    // A point word read as air temperature would differ: 0x00A0 (10.0 °C as a point).
    EXPECT_NE(DecodeAirTempWord(0x00, 0xA0), 10.0f);
}

TEST(UnitPayload, EveryOneDecimalValueSurvivesTheRoundTrip) {
    for (int tenths = -500; tenths <= 1000; ++tenths) {
        const float c = tenths / 10.0f;
        const std::uint16_t word = encodePointWord(c);
        ASSERT_EQ(DecodePointWord(word >> 8, word & 0xFF), c) << c;
    }
    for (int tenths = -400; tenths <= 500; ++tenths) {
        const float c = tenths / 10.0f;
        const std::uint16_t word = encodeAirTempWord(c);
        ASSERT_EQ(DecodeAirTempWord(word >> 8, word & 0xFF), c) << c;
    }
    for (int tenths = 0; tenths <= 990; ++tenths) {
        const float u = tenths / 10.0f;
        const std::uint16_t word = encodeHumidityWord(u);
        ASSERT_EQ(DecodeHumidityWord(word >> 8, word & 0xFF), u) << u;
    }
}

TEST(UnitPayload, LaidOutAsTheDecoderReadsIt) {
    DepotWiring w;
    w.houses = {house("东仓", 4, 1, 2, 1, 2), house("西仓", 3, 1, 1, 0, 3)};
    addSplitters(w, 3, {2});
    addSplitters(w, 4, {3, 2});
    UnitReadings r;
    r.env = {{12.5f, 40.0f}, {18.0f, 55.5f}, {19.5f, 60.1f}};
    r.points[3] = {1.5f, -2.0f};
    r.points[4] = {20.0f, 21.0f, kInvalid, 23.0f};  // the last point is missing: no reading
    const auto bytes = wordsToBytes(unitPayloadWords(w, 1, r));
    const DecodeOutcome o = DecodeUnitData(bytes, 1, w);
    ASSERT_EQ(o.status, DecodeStatus::Ok);
    EXPECT_EQ(o.data.values, (std::vector<float>{12.5f, 40.0f, 18.0f, 55.5f, 19.5f, 60.1f, 1.5f,
                                                 -2.0f, 20.0f, 21.0f, kInvalid, 23.0f, kInvalid}));
}
