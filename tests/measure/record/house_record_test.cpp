/*
 * Tests composeHouseReadings, which picks one storehouse's readings out of one unit's decoded
 * values. In-store and outside pairs come from the house's channels, and its points are its
 * splitters' share of the point list. The outside pair is written into an OutsideCache, which
 * later calls for houses with no outside channel, or on other units, reuse. A temperature of
 * exactly -40.0 counts as no answer (kInvalid). Smoothing and correction work on the points in
 * place.
 */
#include "measure/record/house_record.h"

#include <gtest/gtest.h>

#include "measure/decode/word_converters.h"
#include "tests/measure/decode/wiring_fixture.h"

using namespace measure;
using namespace measure::testing;

namespace {

// Unit u's data as decoded: env values first, then points 1.0, 2.0, ...
UnitData decoded(const DepotWiring& w, int unit, std::vector<float> env) {
    // Environment values come first, as temperature and humidity per channel. The points follow,
    // numbered 1.0, 2.0 and so on over every splitter in table order, so each house's share can be
    // recognised.
    UnitData d;
    d.unit = unit;
    d.envChannels = CountEnvChannels(w, unit);
    d.table = BuildSplitterTable(w, unit);
    d.values = std::move(env);
    int n = 0;
    for (const auto& e : d.table) n += e.fxqDs;
    for (int k = 0; k < n; ++k) d.values.push_back(1.0f + k);
    return d;
}

}  // namespace

// The environment values make the channel pairs (20,50), (21,51) and (22,52). 西仓's single splitter
// comes first in the table and gets points 1 and 2. 东仓's splitters of 3 and 2 points get points 3
// to 7.
TEST(HouseReadings, EachStorehouseTakesItsOwnSplittersInTableOrder) {
    DepotWiring w;
    w.houses = {house("东仓", 4, 1, 2, 1, 2), house("西仓", 3, 1, 1, 0, 3)};
    addSplitters(w, 3, {2});
    addSplitters(w, 4, {3, 2});
    UnitData d = decoded(w, 1, {20.0f, 50.0f, 21.0f, 51.0f, 22.0f, 52.0f});
    OutsideCache cache;
    const HouseReadings west = composeHouseReadings(d, 3, w, {}, cache);
    EXPECT_EQ(west.points, (std::vector<float>{1, 2}));
    EXPECT_EQ(west.inTemp, 22.0f);
    EXPECT_EQ(west.inHum, 52.0f);
    const HouseReadings east = composeHouseReadings(d, 4, w, {}, cache);
    EXPECT_EQ(east.points, (std::vector<float>{3, 4, 5, 6, 7}));
    EXPECT_EQ(east.inTemp, 21.0f);
    EXPECT_EQ(east.outTemp, 20.0f);
    EXPECT_EQ(east.outHum, 50.0f);
}

// Unit 2 is composed before unit 1 has given a pair, so it gets kNotMeasured. Once unit 1 has been
// composed, its pair, whether -40.0 turned into kInvalid or -39.9, stays in the cache for later
// rounds.
TEST(HouseReadings, OutsidePairComesFromUnitOneAndIsNotMeasuredUntilThen) {
    DepotWiring w;
    w.houses = {house("一仓", 1, 1, 1, 1, 2), house("二仓", 2, 2, 1, 0, 1),
                house("三仓", 3, 1, 1, 0, 2)};
    for (int h = 1; h <= 3; ++h) addSplitters(w, h, {1});
    OutsideCache cache;

    UnitData u2 = decoded(w, 2, {18.0f, 40.0f});
    HouseReadings r = composeHouseReadings(u2, 2, w, {}, cache);
    EXPECT_EQ(r.outTemp, kNotMeasured);  // unit 1 not read since start-up
    EXPECT_EQ(r.outHum, kNotMeasured);

    UnitData u1 = decoded(w, 1, {-40.0f, 45.0f, 19.0f, 60.0f});
    r = composeHouseReadings(u1, 1, w, {}, cache);
    EXPECT_EQ(r.outTemp, kInvalid);  // exactly -40.0: the sensor did not answer
    EXPECT_EQ(r.outHum, 45.0f);
    u1 = decoded(w, 1, {-39.9f, 45.0f, 19.0f, 60.0f});
    r = composeHouseReadings(u1, 1, w, {}, cache);
    EXPECT_EQ(r.outTemp, -39.9f);

    u2 = decoded(w, 2, {18.0f, 40.0f});  // a later round with unit 2 alone
    r = composeHouseReadings(u2, 2, w, {}, cache);
    EXPECT_EQ(r.outTemp, -39.9f);
    EXPECT_EQ(r.outHum, 45.0f);

    // A storehouse of unit 1 without an outside channel measures nothing
    // outside: it and every row after it keep the pair last measured.
    r = composeHouseReadings(u1, 3, w, {}, cache);
    EXPECT_EQ(r.outTemp, -39.9f);
    EXPECT_EQ(r.outHum, 45.0f);
    r = composeHouseReadings(u2, 2, w, {}, cache);
    EXPECT_EQ(r.outTemp, -39.9f);
    EXPECT_EQ(r.outHum, 45.0f);
}

// A house with no outside channel leaves cache.measured false and stores the marker. After 一仓 sets
// the pair, the same house takes 12.5 and 55.0 from the cache.
TEST(HouseReadings, NoOutsideChannelBeforeAnyPairStoresNotMeasured) {
    DepotWiring w;
    w.houses = {house("一仓", 1, 1, 1, 1, 2), house("三仓", 3, 1, 1, 0, 2)};
    for (int h : {1, 3}) addSplitters(w, h, {1});
    OutsideCache cache;
    UnitData u1 = decoded(w, 1, {12.5f, 55.0f, 19.0f, 60.0f});
    // 三仓 first: no pair has been measured since start, so the marker.
    HouseReadings r = composeHouseReadings(u1, 3, w, {}, cache);
    EXPECT_EQ(r.outTemp, kNotMeasured);
    EXPECT_EQ(r.outHum, kNotMeasured);
    EXPECT_FALSE(cache.measured);
    r = composeHouseReadings(u1, 1, w, {}, cache);
    EXPECT_EQ(r.outTemp, 12.5f);
    r = composeHouseReadings(u1, 3, w, {}, cache);
    EXPECT_EQ(r.outTemp, 12.5f);
    EXPECT_EQ(r.outHum, 55.0f);
}

// An in-store reading of -40.0 becomes kInvalid while its humidity of 33.0 is kept. 乙 has no
// in-store channel, so composing it throws.
TEST(HouseReadings, InStoreValuesAndTheirFailures) {
    DepotWiring w;
    w.houses = {house("甲", 1, 2, 1, 0, 1), house("乙", 2, 2, 1, 0, 0)};
    addSplitters(w, 1, {1});
    addSplitters(w, 2, {1});
    UnitData d = decoded(w, 2, {-40.0f, 33.0f});
    OutsideCache cache;
    HouseReadings r = composeHouseReadings(d, 1, w, {}, cache);
    EXPECT_EQ(r.inTemp, kInvalid);
    EXPECT_EQ(r.inHum, 33.0f);
    d = decoded(w, 2, {-39.9f, 33.0f});
    EXPECT_EQ(composeHouseReadings(d, 1, w, {}, cache).inTemp, -39.9f);
    EXPECT_THROW(composeHouseReadings(d, 2, w, {}, cache), RecordError);  // no in-store channel
}

// Index 2 + k is point k, after the two environment values. A correction of 1 turns points 1, 3, 5
// and 6 into 2, 4, 6 and 7. Splitter 1's inner point is filled with the mean 2.5, but the first
// point of splitter 2 stays kInvalid.
TEST(HouseReadings, StepsRunInPlaceInSplitterOrder) {
    DepotWiring w;
    w.houses = {house("甲", 1, 2, 2, 0, 1)};
    addSplitters(w, 1, {3, 3});
    UnitData d = decoded(w, 2, {20.0f, 50.0f});
    d.values[2 + 1] = kInvalid;  // inner point of splitter 1
    d.values[2 + 3] = kInvalid;  // first point of splitter 2
    PointStepSwitches s;
    s.smoothing = true;
    s.tempCorrect = true;
    s.correction = 1;
    OutsideCache cache;
    const HouseReadings r = composeHouseReadings(d, 1, w, s, cache);
    // Point 1 sees point 0 already corrected (2.0) and point 2 still as decoded (3.0).
    EXPECT_EQ(r.points, (std::vector<float>{2.0f, 2.5f, 4.0f, kInvalid, 6.0f, 7.0f}));
}
