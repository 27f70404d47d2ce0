// The depot plan's data: rows and the plan-position rules.
#include <gtest/gtest.h>

#include "config/plan/plan_layout.h"
#include "config/storehouse/storehouse_tables.h"
#include "tests/config/config_station.h"

namespace {

using config::plan::PlanRow;
using config::plan::PositionBoard;

// Each row gives a name, a unit, a left and top place and a storehouse number, in that order as
// the later tests read them; the three places differ so a moved button is easy to tell from the
// others.
std::vector<PlanRow> threeRows() {
    return {{QStringLiteral("甲"), 1, 100, 200, 1},
            {QStringLiteral("乙"), 1, 1100, 200, 2},
            {QStringLiteral("丙"), 2, 2100, 200, 3}};
}

// After place only button 0 is green and movable. drop moves only the green button. placeRefusal
// checks each axis against 0 to 32767 and names the axis at fault, and a refused drop leaves the
// button where it was.
TEST(PositionBoard, ButtonZeroIsActiveAndDraggableAtOnce) {
    PositionBoard b;
    b.place(threeRows());
    ASSERT_EQ(b.buttons().size(), 3u);
    EXPECT_EQ(b.activeButton(), 0);
    EXPECT_EQ(b.buttons()[0].colour, config::plan::kGreen);
    EXPECT_TRUE(b.buttons()[0].draggable);
    for (int i : {1, 2}) {
        EXPECT_EQ(b.buttons()[i].colour, config::plan::kYellow);
        EXPECT_FALSE(b.buttons()[i].draggable);
    }
    EXPECT_TRUE(b.drop(2000, 1500));
    EXPECT_EQ(b.buttons()[0].left, 2000);
    EXPECT_EQ(b.buttons()[0].top, 1500);
    // A place past what BuildInfor's plan columns hold is refused, the button kept.
    const struct {
        int x, y;
        const char* says;
    } refused[] = {{32768, 10, "仓房按钮的左边距必须是0到32767的整数"},
                   {10, 40000, "仓房按钮的上边距必须是0到32767的整数"}};
    for (const auto& r : refused) {
        EXPECT_EQ(PositionBoard::placeRefusal(r.x, r.y), QString::fromUtf8(r.says));
        EXPECT_FALSE(b.drop(r.x, r.y));
        EXPECT_EQ(b.buttons()[0].left, 2000);
        EXPECT_EQ(b.buttons()[0].top, 1500);
    }
}

TEST(PositionBoard, ReleasingAYellowButtonMakesItTheActiveOne) {
    PositionBoard b;
    b.place(threeRows());
    // Button 0 is still the active one here, so this moves it to 500,600 before the hand-over.
    b.drop(500, 600);
    b.release(2);
    EXPECT_EQ(b.activeButton(), 2);
    EXPECT_EQ(b.buttons()[2].colour, config::plan::kGreen);
    EXPECT_TRUE(b.buttons()[2].draggable);
    // The old one keeps its new place but turns yellow and fixed.
    EXPECT_EQ(b.buttons()[0].colour, config::plan::kYellow);
    EXPECT_FALSE(b.buttons()[0].draggable);
    EXPECT_EQ(b.buttons()[0].left, 500);
    // After the hand-over only the new green button moves, and button 0 stays at 500.
    EXPECT_TRUE(b.drop(3000, 700));
    EXPECT_EQ(b.buttons()[2].left, 3000);
    EXPECT_EQ(b.buttons()[0].left, 500);
    // Releasing the green active button again changes nothing.
    b.release(2);
    EXPECT_EQ(b.activeButton(), 2);
    EXPECT_EQ(b.buttons()[2].colour, config::plan::kGreen);
}

// positionsFor pairs each button with the row of the same name, and writePlanPositions stores the
// button's place under that row's number. The rows' own zero places are never written: 甲 gets the
// dropped 2000,1500 and the others keep their threeRows places.
TEST(PositionBoard, OkWritesEveryRowsPlaceInOneGo) {
    config::testing::ConfigStation st;
    std::vector<PlanRow> rows;
    for (const char* name : {"甲", "乙", "丙"}) {
        config::StorehouseInput in;
        in.name = QString::fromUtf8(name);
        auto r = config::addStorehouse(*st.conn, in, int(rows.size()));
        ASSERT_TRUE(r.ok);
        rows.push_back({in.name, 1, 0, 0, r.number});
    }
    PositionBoard b;
    b.place(threeRows());
    b.drop(2000, 1500);
    config::plan::writePlanPositions(*st.conn, b.positionsFor(rows));
    auto places = st.conn->query(
        QStringLiteral("SELECT HouseNo, PlanLeft, PlanTop FROM BuildInfor ORDER BY HouseNu"));
    EXPECT_EQ(places, (QList<QVariantList>{{QStringLiteral("甲"), 2000, 1500},
                                           {QStringLiteral("乙"), 1100, 200},
                                           {QStringLiteral("丙"), 2100, 200}}));
    // A row with no button of its name is left out.
    rows.push_back({QStringLiteral("丁"), 1, 0, 0, 9});
    EXPECT_EQ(b.positionsFor(rows).size(), 3u);
}

// Both storehouses are added with total 2, so both stand at 220,120, that is 200 and 100 plus ten
// per total. planRows reads them in the recordset's sort, where 乙 (U+4E59) comes before 甲
// (U+7532), and 乙 keeps number 1 because it was added first.
TEST(PlanRows, EveryRowInTheRecordsetsOrder) {
    config::testing::ConfigStation st;
    for (const char* name : {"乙", "甲"}) {
        config::StorehouseInput in;
        in.name = QString::fromUtf8(name);
        in.unit = 4;
        ASSERT_TRUE(config::addStorehouse(*st.conn, in, 2).ok);
    }
    db::Recordset rs;
    rs.open(QStringLiteral("BuildInfor"), st.conn, db::CursorType::Static);
    rs.setSort(QStringLiteral("HouseNo asc"));
    const auto rows = config::plan::planRows(rs);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].name, QStringLiteral("乙"));  // sorted by the name's code points
    EXPECT_EQ(rows[0].number, 1);
    EXPECT_EQ(rows[1].unit, 4);
    EXPECT_EQ(rows[1].left, 220);
    EXPECT_EQ(rows[1].top, 120);
}

}  // namespace
