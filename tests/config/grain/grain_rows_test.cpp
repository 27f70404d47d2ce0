// The grain records' operations on a real station: what each leaves in
// GrainInfo and GrainInfoHS, and that a refusal stores nothing.
#include <gtest/gtest.h>

#include "tests/config/grain/grain_fixture.h"

namespace {

using config::grain::GrainBoxes;
using config::grain::Operation;
using config::testing::kOpen;

// Each test gets a fresh station and session state; save uses the recordsets in the session, so
// load or shown must run before it.
struct Grain : ::testing::Test {
    config::testing::GrainStation st;
    core::SharedState s;

    std::vector<GrainBoxes> load() {
        st.openSession(s);
        return config::grain::loadGrainRows(1, s);
    }
    // The boxes as the window shows the open batch after the load.
    GrainBoxes shown() {
        auto rows = load();
        EXPECT_FALSE(rows.empty());
        // shownRowAtLoad picks the row; an open batch's out date, kOpenOut, is then blanked, as
        // the window leaves that box empty.
        GrainBoxes b = rows[config::grain::shownRowAtLoad(rows)];
        if (b[2] == config::grain::kOpenOut) b[2].clear();
        return b;
    }
    config::grain::SaveResult save(Operation op, const GrainBoxes& b,
                                   const QString& picked = QStringLiteral("2024-05-01")) {
        // picked defaults to the same day the tests type into the date boxes, so stored dates come
        // out as 2024-05-01.
        return config::grain::saveGrainOperation({*s.data.RsGrainInfo, *s.data.RsGrainInfoHS}, op,
                                                 b, picked);
    }
};

TEST_F(Grain, TheLoadShowsTheOpenBatchOrTheFirstRow) {
    st.clearGrain();
    // The open batch is inserted first, but the load orders rows by check date, so the 2020 check
    // comes first and the open batch is index 1.
    st.grainRow("GrainInfo", kOpen, 500, QDate(2021, 1, 1));
    st.grainRow("GrainInfo", QDate(2020, 6, 1), 400, QDate(2020, 1, 1));
    // Dates come back without leading zeros (2020-6-1), and counts come back as plain text.
    auto rows = load();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0][2], QStringLiteral("2020-6-1"));  // sorted by check date
    EXPECT_EQ(rows[1][2], QStringLiteral("2158-1-1"));
    EXPECT_EQ(rows[1][3], QStringLiteral("500"));
    EXPECT_EQ(config::grain::shownRowAtLoad(rows), 1);
    // The sort stays on the shared recordsets after the load.
    EXPECT_EQ(s.data.RsGrainInfoHS->sort(), QStringLiteral("HouseNo,CheakDAte"));

    // With no kOpen row, the first row is the one shown.
    st.clearGrain();
    st.grainRow("GrainInfo", QDate(2020, 6, 1), 400, QDate(2020, 1, 1));
    st.grainRow("GrainInfo", QDate(2021, 6, 1), 300, QDate(2021, 1, 1));
    EXPECT_EQ(config::grain::shownRowAtLoad(load()), 0);
    // The placeholder is no open batch for the load.
    st.clearGrain();
    // A far-off out date other than kOpen still counts as taken out, so row 0 is shown.
    st.grainRow("GrainInfo", QDate(2098, 1, 1), 1000, QDate(1990, 9, 1));
    rows = load();
    EXPECT_EQ(rows[0][2], QStringLiteral("2098-1-1"));
    EXPECT_EQ(config::grain::shownRowAtLoad(rows), 0);
}

// Into rewrites the open batch in GrainInfo and the GrainInfoHS record; the taken-out 2020 row and
// storehouse 2's row stay as they were.
TEST_F(Grain, IntoReplacesTheOpenBatchAndTheCurrentRecord) {
    st.clearGrain();
    st.grainRow("GrainInfo", QDate(2020, 6, 1), 400, QDate(2020, 1, 1));
    st.grainRow("GrainInfo", kOpen, 500, QDate(2021, 1, 1));
    st.grainRow("GrainInfoHS", {}, 500, QDate(2021, 1, 1));
    EXPECT_TRUE(config::grain::hasBatchInStore(*st.conn, 1));
    GrainBoxes b = shown();
    // Count 800, with in date (box 7) and check date (box 32) both 2024-05-01; the open row keeps
    // kOpen as its out date and takes the new check date.
    b[3] = QStringLiteral("800");
    b[7] = b[32] = QStringLiteral("2024-05-01");
    ASSERT_TRUE(save(Operation::Into, b).ok);
    EXPECT_EQ(st.grain(), (QList<db::Row>{{"2020-06-01", 400.0, "2020-01-01", 10.0},
                                          {"2158-01-01", 800.0, "2024-05-01", 10.0}}));
    // The current record has no out date and mirrors the new count and check date.
    EXPECT_EQ(st.grain("GrainInfoHS"), (QList<db::Row>{{QVariant(), 800.0, "2024-05-01", 10.0}}));
    EXPECT_EQ(st.count("GrainInfo", "WHERE HouseNo = 2"), 1);  // the other storehouse untouched
}

TEST_F(Grain, ThePlaceholderIsNoBatchInStoreAndIntoReplacesIt) {
    // Right after construction, storehouse 1 holds only its placeholder, which hasBatchInStore
    // does not count; an Into with a blank out date replaces it with one open row dated kOpen.
    EXPECT_FALSE(config::grain::hasBatchInStore(*st.conn, 1));
    GrainBoxes b = load()[0];
    b[2].clear();
    b[32] = QStringLiteral("2024-05-01");
    ASSERT_TRUE(save(Operation::Into, b).ok);
    EXPECT_EQ(st.grain().size(), 1);
    EXPECT_EQ(st.grain()[0][0], QStringLiteral("2158-01-01"));
}

// AllOut writes the typed out date onto the open row and removes the current record; the count and
// check date stay, and the moisture typed in box 9 is ignored (10 remains).
TEST_F(Grain, AllOutStoresOnlyTheOutDate) {
    st.clearGrain();
    st.grainRow("GrainInfo", kOpen, 500, QDate(2021, 1, 1));
    st.grainRow("GrainInfoHS", {}, 500, QDate(2021, 1, 1));
    GrainBoxes b = shown();
    b[9] = QStringLiteral("14.5");  // typed, not stored
    b[2] = QStringLiteral("2024-05-01");
    ASSERT_TRUE(save(Operation::AllOut, b).ok);
    EXPECT_EQ(st.grain(), (QList<db::Row>{{"2024-05-01", 500.0, "2021-01-01", 10.0}}));
    EXPECT_EQ(st.count("GrainInfoHS", "WHERE HouseNo = 1"), 0);
}

// Each case sets the stock in both tables; a stored take-out or check leaves the open row holding
// left and adds a row for the typed quantity. For example, 100.4 less 30 leaves exactly 70.4, and
// a Check treats the figure as a loss, so 500 less 5 leaves 495.
TEST_F(Grain, TakeOutLowersTheStockAsStoredOrIsRefused) {
    const QString noStock = QStringLiteral("对不起库存不足，请修改出仓数量！");
    const QString notAboveZero = QStringLiteral("出仓数量必须大于0，请修改出仓数量！");
    const QString negativeLoss = QStringLiteral("损耗数量不能小于0，请修改数量！");
    struct Case {
        Operation op;
        double stock;
        const char* quantity;
        const QString* refusal;  // null: stored
        double left;
        bool inStore = true;  // false: the batch was taken out whole before
    } cases[] = {
        {Operation::TakeOut, 100.4, "30", nullptr, 70.4},  // nothing rounded
        {Operation::TakeOut, 100.4, "100.4", nullptr, 0},
        {Operation::TakeOut, 100, "100", nullptr, 0},
        {Operation::TakeOut, 100, "101", &noStock, 0},
        {Operation::TakeOut, 1300, "-50", &notAboveZero, 0},
        {Operation::TakeOut, 1300, "0", &notAboveZero, 0},
        {Operation::Check, 500, "0", nullptr, 500},  // a plain check
        {Operation::Check, 500, "5", nullptr, 495},  // a check with a loss typed in
        // A fractional stock: a loss of 0 leaves it as it was, a loss takes
        // exactly what was typed.
        {Operation::Check, 32766.5, "0", nullptr, 32766.5},
        {Operation::Check, 32765.75, "0", nullptr, 32765.75},
        {Operation::Check, 32766.5, "0.25", nullptr, 32766.25},
        {Operation::Check, 500, "-5", &negativeLoss, 0},
        // No batch in store: nothing to take from, whatever the closed one held.
        {Operation::TakeOut, 100, "30", &noStock, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.quantity);
        st.clearGrain();
        if (c.inStore) {
            st.grainRow("GrainInfo", kOpen, c.stock, QDate(2021, 1, 1));
            st.grainRow("GrainInfoHS", {}, c.stock, QDate(2021, 1, 1));
        } else {
            // A closed batch: its out date is not kOpen, so there is no open batch and the
            // take-out is refused for lack of stock.
            st.grainRow("GrainInfo", QDate(2023, 12, 1), c.stock, QDate(2021, 1, 1));
        }
        GrainBoxes b = shown();
        b[3] = QString::fromLatin1(c.quantity);
        b[32] = QStringLiteral("2024-05-01");
        // The snapshot is taken before saving so a refusal can be shown to leave every touched
        // table unchanged.
        const QString before = st.snapshot();
        const auto r = save(c.op, b);
        EXPECT_EQ(r.ok, c.refusal == nullptr);
        // The case stops when ok is wrong, because the row checks below assume the expected
        // outcome.
        if (r.ok != (c.refusal == nullptr)) continue;
        if (c.refusal) {
            EXPECT_EQ(r.message, *c.refusal);
            EXPECT_EQ(r.focusBox, 3);
            EXPECT_EQ(st.snapshot(), before);
            continue;
        }
        const double q = QString::fromLatin1(c.quantity).toDouble();
        // The open row keeps kOpen and its 2021 check date with the lowered count; the new row
        // carries the quantity, with out and check dates of 2024-05-01, and a plain check adds a
        // row of 0.
        EXPECT_EQ(st.grain(), (QList<db::Row>{{"2158-01-01", c.left, "2021-01-01", 10.0},
                                              {"2024-05-01", q, "2024-05-01", 10.0}}));
        // The current record follows the open row's count.
        EXPECT_EQ(st.grain("GrainInfoHS")[0][1], c.left);
    }
}

// A row whose storehouse number is no storehouse's (a fraction, a text) is
// no row of storehouse 1: every operation on storehouse 1 leaves it as it is.
TEST_F(Grain, RowsOfNoStorehouseAreNoneOfTheStorehousesRows) {
    const struct {
        Operation op;
        const char* quantity;
    } ops[] = {{Operation::Into, "800"},
               {Operation::TakeOut, "30"},
               {Operation::Check, "0"},
               {Operation::AllOut, ""}};
    // Selects rows whose HouseNo is stored as anything other than an integer.
    const QString others = QStringLiteral("WHERE typeof(HouseNo) <> 'integer' ORDER BY rowid");
    for (const auto& o : ops) {
        SCOPED_TRACE(int(o.op));
        st.clearGrain();
        // Removes odd rows left by the previous operation's pass, since clearGrain removes only
        // rows with HouseNo 1.
        st.exec("DELETE FROM GrainInfoHS WHERE typeof(HouseNo) <> 'integer'");
        st.exec("DELETE FROM GrainInfo WHERE typeof(HouseNo) <> 'integer'");
        st.grainRow("GrainInfo", kOpen, 500, QDate(2021, 1, 1));
        st.grainRow("GrainInfoHS", {}, 500, QDate(2021, 1, 1));
        // Each odd number gets its own count, 700 for 1.5 and 701 for "1x", so the update by
        // GrainCount reaches only the rows just inserted.
        double stock = 700;
        for (const QVariant& number : {QVariant(1.5), QVariant(QStringLiteral("1x"))}) {
            for (const char* table : {"GrainInfo", "GrainInfoHS"}) {
                st.grainRow(table, kOpen, stock, QDate(2022, 1, 1));
                st.exec(QStringLiteral("UPDATE %1 SET HouseNo = ? WHERE GrainCount = ?").arg(table),
                        {number, stock});
            }
            ++stock;
        }
        const auto before = [&](const char* table) {
            return st.conn->query(QStringLiteral("SELECT * FROM %1 %2").arg(table, others));
        };
        const auto info = before("GrainInfo"), current = before("GrainInfoHS");
        ASSERT_EQ(current.size(), 2);
        GrainBoxes b = shown();
        b[2] = QStringLiteral("2024-05-01");
        b[3] = QString::fromLatin1(o.quantity);
        // Every box any of the four operations reads is filled, so each save succeeds and only
        // what it leaves alone is under test.
        b[7] = b[32] = QStringLiteral("2024-05-01");
        const auto r = save(o.op, b);
        EXPECT_TRUE(r.ok) << r.message.toStdString();
        // Odd-numbered rows must match the copies taken before the save, column for column.
        EXPECT_EQ(before("GrainInfo"), info);
        EXPECT_EQ(before("GrainInfoHS"), current);
    }
}

TEST_F(Grain, ABoxThatDoesNotConvertIsNamedAndNothingIsStored) {
    st.clearGrain();
    st.grainRow("GrainInfo", kOpen, 500, QDate(2021, 1, 1));
    st.grainRow("GrainInfoHS", {}, 500, QDate(2021, 1, 1));
    // The boxes as loaded for an open batch of 500; each case copies them and spoils one box.
    const GrainBoxes good = shown();
    struct Case {
        Operation op;
        int box;
        const char* text;
        const char* named;
    } cases[] = {
        {Operation::Into, 9, "十二", "当前水分"},
        {Operation::Into, 7, "2024-13-01", "入仓日期"},
        {Operation::TakeOut, 3, "abc", "实库存量"},
        {Operation::TakeOut, 3, "40000", "实库存量"},
        {Operation::Into, 21, "70000", "等级"},
        // Figures no grain has: a negative stock, moisture past 100 %, a
        // negative impurity, a fraction of a grade, a name a configuration
        // backup could not carry back.
        {Operation::Into, 3, "-5", "“实库存量”必须是0到32767之间的数"},
        {Operation::Into, 9, "99999", "“当前水分”必须是0到100之间的数"},
        {Operation::Into, 9, "101", "“当前水分”必须是0到100之间的数"},
        {Operation::Into, 10, "-1", "“杂质”必须是0到100之间的数"},
        {Operation::Into, 21, "2.5", "“等级”必须是0到32767的整数"},
        {Operation::Into, 20, "-0.1", "“入库价格”必须是不小于0的数"},
        {Operation::Check, 4, "", "“保管员”不能超过255个字符"},  // 256 characters, made below
        {Operation::Check, 4, "王\n五", "“保管员”不能含有换行等控制字符"},
    };
    const QString before = st.snapshot();
    for (const Case& c : cases) {
        GrainBoxes b = good;
        b[c.box] = QString::fromUtf8(c.text);
        // Box 4's over-long case is built here as 256 copies of one character, one more than the
        // 255 allowed.
        if (c.box == 4 && !*c.text) b[c.box] = QString(256, QChar(0x738B));
        const auto r = save(c.op, b);
        EXPECT_FALSE(r.ok) << c.text;
        EXPECT_TRUE(r.message.contains(QString::fromUtf8(c.named))) << r.message.toStdString();
        // Focus goes to the spoiled box, so the window can point the user at it.
        EXPECT_EQ(r.focusBox, c.box);
    }
    // A single snapshot taken before all cases shows that no refusal stored anything.
    EXPECT_EQ(st.snapshot().toStdString(), before.toStdString());
}

// A stored stock the records window would not take is named where it lies,
// and the take-out stores nothing.
TEST_F(Grain, AStoredStockOutsideItsRuleIsRefused) {
    // The message names the storehouse, the box, and the table and column where the stored value
    // lies.
    const QString place =
        QStringLiteral("粮情信息中仓房“1号仓”的“实库存量”（表GrainInfo的GrainCount列）");
    struct Case {
        QVariant stored;
        QString told;
    } cases[] = {
        {40000, place + QStringLiteral("的值“40000”不是0到32767之间的数，请核对！")},
        {32767.25, place + QStringLiteral("的值“32767.25”不是0到32767之间的数，请核对！")},
        {-0.5, place + QStringLiteral("的值“-0.5”不是0到32767之间的数，请核对！")},
        {QVariant(), place + QStringLiteral("没有值，应是0到32767之间的数，请核对！")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.toString().toStdString());
        st.clearGrain();
        st.grainRow("GrainInfo", kOpen, 500, QDate(2021, 1, 1));
        st.grainRow("GrainInfoHS", {}, 500, QDate(2021, 1, 1));
        // The out-of-rule value is written only into GrainInfo, while GrainInfoHS stays at 500, so
        // the refusal comes from the stored GrainInfo count.
        st.exec("UPDATE GrainInfo SET GrainCount = ? WHERE HouseNo = 1", {c.stored});
        GrainBoxes b = shown();
        b[3] = QStringLiteral("10");
        b[32] = QStringLiteral("2024-05-01");
        const QString before = st.snapshot();
        // Even a Check, whose figure is a loss, is refused on the stored stock, and focus goes to
        // box 3.
        const auto r = save(Operation::Check, b);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.message.toStdString(), c.told.toStdString());
        EXPECT_EQ(r.focusBox, 3);
        EXPECT_EQ(st.snapshot(), before);
    }
}

}  // namespace
