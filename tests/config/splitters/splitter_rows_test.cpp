// The splitter table's rows of a unit, the secondary-line rule and the save,
// on real stations.
#include <gtest/gtest.h>

#include "config/splitters/splitter_rows.h"
#include "tests/config/config_station.h"

namespace {

using config::splitters::SplitterRow;

// buildType returns a storehouse's BuildType rows in splitter order, with columns FxqNo, FxqDs,
// FxqZh and FxqHao, matching the db::Row literals below.
struct Rows : ::testing::Test {
    config::testing::ConfigStation st;
    core::SharedState s;

    QList<db::Row> buildType(int house) {
        return st.conn->query(
            QStringLiteral("SELECT FxqNo, FxqDs, FxqZh, FxqHao FROM BuildType WHERE HouseNo = ? "
                           "ORDER BY FxqNo"),
            {house});
    }
};

// Renders each row as name:k/line/points, joined by spaces, so a whole table compares as one
// string.
QString picture(const std::vector<SplitterRow>& rows) {
    QStringList out;
    for (const auto& r : rows)
        out << QStringLiteral("%1:%2/%3/%4").arg(r.name).arg(r.k).arg(r.line).arg(r.points);
    return out.join(QLatin1Char(' '));
}

TEST_F(Rows, AUnitShowsEachStorehouseSplittersInOrderWithTheirStoredValues) {
    // Added out of order: the rows follow the storehouse numbers.
    st.addHouse(testsupport::houseRow(3, QStringLiteral("3号仓"), 2, 3, 3, 5, 0, 0));  // 45: 3
    st.addHouse(testsupport::houseRow(1, QStringLiteral("1号仓"), 2, 2, 3, 5, 0, 0));  // 30: 2
    st.addHouse(testsupport::houseRow(2, QStringLiteral("2号仓"), 1, 1, 3, 5, 0, 0));  // other unit
    st.exec("UPDATE BuildType SET FxqZh = 1, FxqDs = 9 WHERE HouseNo = 3 AND FxqNo = 2");
    // With its row deleted, splitter 3 still shows, as 0/0: the shown rows follow the splitter
    // count, not the stored rows.
    st.exec("DELETE FROM BuildType WHERE HouseNo = 3 AND FxqNo = 3");
    st.openSession(s);
    EXPECT_EQ(picture(config::splitters::FillSplitterRows(2, s)),
              QStringLiteral("1号仓:1/0/15 1号仓:2/0/15 3号仓:1/0/15 3号仓:2/1/9 3号仓:3/0/0"));
    EXPECT_EQ(config::splitters::unitHouses(2, s), (std::vector<int>{1, 3}));
}

// The storehouse was built with 16 BuildType rows, but the table shows only three. Each save
// deletes the rest and writes exactly the shown rows, and a second pass gives the same three.
// Storehouse 2 on unit 2 stays as it was.
TEST_F(Rows, SavingLeavesExactlyTheShownSplittersAndIsRepeatable) {
    // The layout editor's 16 rows under FxqCount 3, and a storehouse elsewhere.
    st.addHouse(testsupport::houseRow(1, QStringLiteral("1号仓"), 1, 3, 3, 5, 0, 0));
    st.addHouse(testsupport::houseRow(2, QStringLiteral("2号仓"), 2, 1, 3, 5, 0, 0));
    ASSERT_EQ(buildType(1).size(), 16);
    st.openSession(s);
    auto rows = config::splitters::FillSplitterRows(1, s);
    ASSERT_EQ(picture(rows), QStringLiteral("1号仓:1/0/15 1号仓:2/0/15 1号仓:3/0/15"));
    rows[2].line = 1;
    const auto houses = config::splitters::unitHouses(1, s);
    const auto other = buildType(2);
    for (int pass = 0; pass < 2; ++pass) {
        ASSERT_TRUE(config::splitters::saveSplitterRows(*st.conn, houses, rows).ok);
        const auto after = buildType(1);
        ASSERT_EQ(after.size(), 3);
        for (int k = 1; k <= 3; ++k) {
            EXPECT_EQ(after[k - 1], (db::Row{k, 15, k == 3 ? 1 : 0, k})) << k;
        }
    }
    EXPECT_EQ(buildType(2), other);
}

// With FxqCount 0 the table still holds one placeholder row with house 0 and no name. Saving skips
// it, so the storehouse's old BuildType rows are removed and none are written.
TEST_F(Rows, AUnitWithoutSplittersShowsOneRowOfZerosThatIsNeverSaved) {
    st.addHouse(testsupport::houseRow(1, QStringLiteral("1号仓"), 1, 1, 3, 5, 0, 0));
    st.exec("UPDATE BuildInfor SET FxqCount = 0");
    st.openSession(s);
    const auto rows = config::splitters::FillSplitterRows(1, s);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].house, 0);
    EXPECT_EQ(rows[0].name, QString());
    ASSERT_TRUE(config::splitters::saveSplitterRows(*st.conn, {1}, rows).ok);
    EXPECT_EQ(st.count("BuildType"), 0);
}

TEST_F(Rows, AFailedSaveLeavesTheOldRows) {
    st.addHouse(testsupport::houseRow(1, QStringLiteral("1号仓"), 1, 2, 3, 5, 0, 0));
    st.openSession(s);
    // The snapshot is taken before the trigger exists, so equality afterwards shows the delete was
    // rolled back together with the failed insert.
    const QString before = st.snapshot();
    auto rows = config::splitters::FillSplitterRows(1, s);
    // The delete succeeds, the first insert fails.
    st.exec(
        "CREATE TRIGGER refuse BEFORE INSERT ON BuildType BEGIN SELECT RAISE(ABORT, 'full'); END");
    const auto r = config::splitters::saveSplitterRows(*st.conn, {1}, rows);
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.message.isEmpty());
    st.exec("DROP TRIGGER refuse");
    EXPECT_EQ(st.snapshot(), before);
}

// applyLineRule sets the chosen row to the value. A 1 also sets every later row to 1, and a 0 sets
// every earlier row to 0. Rows on the other side keep their values, so setting row 2 of {1,1,1,1}
// to 0 gives {0,0,0,1}.
TEST(LineRule, AOneCarriesOnDownAndAZeroCarriesOnUp) {
    struct Case {
        std::vector<int> before;
        int row, value;
        std::vector<int> after;
    } cases[] = {
        {{0, 0, 0, 0}, 1, 1, {0, 1, 1, 1}},
        {{1, 1, 1, 1}, 2, 0, {0, 0, 0, 1}},
        {{1, 0, 0, 0}, 0, 0, {0, 0, 0, 0}},  // the first row: no other changes
        {{0, 1, 0, 0}, 0, 0, {0, 1, 0, 0}},
        {{0, 0, 0, 0}, 3, 1, {0, 0, 0, 1}},  // the last row: none after it
        {{0, 0, 1, 0}, 1, 1, {0, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        auto lines = c.before;
        config::splitters::applyLineRule(lines, c.row, c.value);
        EXPECT_EQ(lines, c.after) << c.row << "=" << c.value;
    }
}

}  // namespace
