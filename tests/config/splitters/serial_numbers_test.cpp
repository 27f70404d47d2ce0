// A splitter's serial set in Point: read in PointNo order, replaced whole.
#include <gtest/gtest.h>

#include "config/splitters/serial_numbers.h"
#include "core/lookups/splitter_points.h"
#include "tests/config/config_station.h"

namespace {

using config::splitters::SerialSet;

// The Point rows go in out of PointNo order. loadSerials fills slots 0 to 33 by PointNo, leaves
// the other slots empty and skips PointNo 40.
TEST(SerialSet, ShowsTheStoredSlotsAndSavesThemBackWithAClearedSlotGone) {
    config::testing::ConfigStation st;
    st.addHouse(1, QStringLiteral("1号仓"), 1);
    st.addHouse(2, QStringLiteral("2号仓"), 1);
    for (auto [p, serial] : std::initializer_list<std::pair<int, QString>>{
             {33, testsupport::sensor(33)},
             {0, testsupport::repeater(1)},
             {2, testsupport::sensor(2)},
             {1, testsupport::sensor(1)},
             {40, testsupport::sensor(40)}})  // outside the window: not shown
        st.insert("Point", {{"FenjiNo", 1}, {"FxqNo", 2}, {"PointNo", p}, {"Serial", serial}});
    // This uses the same splitter number under storehouse 2, so a load or save keyed on the
    // storehouse-and-splitter pair must not reach it.
    st.setSplitter(2, 2, 0, {testsupport::repeater(9)});  // another storehouse, same splitter
    core::SharedState s;
    st.openSession(s);

    SerialSet set = config::splitters::loadSerials(1, 2, s);
    EXPECT_EQ(set[0], testsupport::repeater(1));
    EXPECT_EQ(set[1], testsupport::sensor(1));
    EXPECT_EQ(set[2], testsupport::sensor(2));
    EXPECT_EQ(set[33], testsupport::sensor(33));
    for (int p = 3; p < 33; ++p) EXPECT_TRUE(set[p].isEmpty()) << p;

    set[1] = QStringLiteral("28FFAA0000000001");
    set[2].clear();
    // An empty string back means the save succeeded. The set replaces the pair's rows whole, so
    // the cleared slot 2 and the never-shown PointNo 40 are both gone afterwards.
    ASSERT_TRUE(config::splitters::saveSerials(*st.conn, 1, 2, set).isEmpty());
    const auto rows = st.conn->query(
        "SELECT PointNo, Serial FROM Point WHERE FenjiNo = 1 AND FxqNo = 2 ORDER BY PointNo");
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0], (db::Row{0, testsupport::repeater(1)}));
    EXPECT_EQ(rows[1], (db::Row{1, QStringLiteral("28FFAA0000000001")}));
    EXPECT_EQ(rows[2], (db::Row{33, testsupport::sensor(33)}));
    // The other storehouse's row under the same splitter number is untouched.
    EXPECT_EQ(st.count("Point", "WHERE FenjiNo = 2"), 1);
    // Two sensors remain, in slots 1 and 33; the repeater in slot 0 is not counted.
    EXPECT_EQ(core::CountSensorsOnSplitter(1, 2, s), 2);
}

// With no Point rows for the pair, every slot loads empty.
TEST(SerialSet, APairWithoutRowsIsEmpty) {
    config::testing::ConfigStation st;
    st.addHouse(1, QStringLiteral("1号仓"), 1);
    core::SharedState s;
    st.openSession(s);
    for (const QString& serial : config::splitters::loadSerials(1, 1, s))
        EXPECT_TRUE(serial.isEmpty());
}

}  // namespace
