// The SQL forms the station issues against its tables, with bound parameters.
#include "core/data/sql_dates.h"
#include "tests/platform/db/db_fixture.h"

namespace {

using core::dayText;
using core::monthText;
using core::sqlDayExpr;
using core::sqlMonthExpr;

class QueryForms : public DbFixture {
protected:
    void SetUp() override {
        DbFixture::SetUp();
        conn->exec(
            QStringLiteral("INSERT INTO StoreHouse (HouseNo, HouseName) VALUES "
                           "(1,'1号仓'),(2,'2号仓'),(3,'筒仓')"));
        // BuildInfor.HouseNo holds the house name, not its number, so the join test matches it
        // against StoreHouse.HouseName rather than StoreHouse.HouseNo.
        conn->exec(
            QStringLiteral("INSERT INTO BuildInfor (HouseNo, FenjiNo, HouseNu) VALUES "
                           "('1号仓',1,1),('2号仓',1,2),('筒仓',3,3)"));
        conn->exec(QStringLiteral("INSERT INTO CanShuB (FenJi) VALUES (1),(3)"));
        // The times sit on both sides of the month and day borders: one second before 1 May,
        // exactly midnight on it, the afternoon of 1 May, the last day of May and the first of
        // June; houses 1 and 2 each get all five, ten rows in all.
        const QDateTime times[] = {{QDate(2024, 4, 30), QTime(23, 59, 59)},
                                   {QDate(2024, 5, 1), QTime(0, 0, 0)},
                                   {QDate(2024, 5, 1), QTime(15, 30, 0)},
                                   {QDate(2024, 5, 31), QTime(8, 0, 0)},
                                   {QDate(2024, 6, 1), QTime(8, 0, 0)}};
        for (int house : {1, 2})
            for (const QDateTime& t : times)
                conn->exec(
                    QStringLiteral(
                        "INSERT INTO TestData (HouseNo, TestDate, InTemperature) VALUES (?,?,?)"),
                    {house, t, 20.5f});
    }
};

// The third name maps to house number 3 and unit 3; FenjiNo values 1, 1, 3 reduce to 1 and 3 under
// DISTINCT, so the second sorted row is 3.
TEST_F(QueryForms, JoinOnNameAndDistinctExtensionUnits) {
    const auto rows = conn->query(
        QStringLiteral("SELECT s.HouseNo, b.FenjiNo FROM BuildInfor b JOIN StoreHouse s "
                       "ON b.HouseNo = s.HouseName WHERE s.HouseName = ?"),
        {QStringLiteral("筒仓")});
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0][0].toInt(), 3);
    EXPECT_EQ(rows[0][1].toInt(), 3);
    const auto units =
        conn->query(QStringLiteral("SELECT DISTINCT FenjiNo FROM BuildInfor ORDER BY FenjiNo"));
    ASSERT_EQ(units.size(), 2);
    EXPECT_EQ(units[1][0].toInt(), 3);
}

TEST_F(QueryForms, GroupAndFilterByMonthAndDay) {
    EXPECT_EQ(monthText(QDate(2024, 5, 9)), QStringLiteral("2024年05月"));
    // For house 1 the five times fall into April (1 row), May (3: midnight and afternoon of the
    // 1st, and the 31st) and June (1), so three groups.
    const auto months =
        conn->query(QStringLiteral("SELECT %1 AS m, count(*) FROM TestData WHERE HouseNo=? "
                                   "GROUP BY m ORDER BY m")
                        .arg(sqlMonthExpr("TestDate")),
                    {1});
    ASSERT_EQ(months.size(), 3);
    EXPECT_EQ(months[0][0].toString(), QStringLiteral("2024年04月"));
    EXPECT_EQ(months[1][0].toString(), QStringLiteral("2024年05月"));
    EXPECT_EQ(months[1][1].toInt(), 3);
    // Matching the month text over both houses counts three May rows each, 6 in all.
    EXPECT_EQ(conn->scalar(QStringLiteral("SELECT count(*) FROM TestData WHERE %1=?")
                               .arg(sqlMonthExpr("TestDate")),
                           {monthText(QDate(2024, 5, 1))})
                  .toInt(),
              6);
    // Only the midnight and afternoon rows of house 2 fall on 1 May; the 23:59:59 row belongs to
    // 30 April, so the count is 2.
    EXPECT_EQ(conn->scalar(QStringLiteral("SELECT count(*) FROM TestData WHERE HouseNo=? AND %1=?")
                               .arg(sqlDayExpr("TestDate")),
                           {2, dayText(QDate(2024, 5, 1))})
                  .toInt(),
              2);
    // Both houses share the same four days, 30 April, 1 May, 31 May and 1 June, so DISTINCT leaves
    // four rows.
    const auto days = conn->query(
        QStringLiteral("SELECT DISTINCT %1 FROM TestData ORDER BY 1").arg(sqlDayExpr("TestDate")));
    EXPECT_EQ(days.size(), 4);
    // sqlMonthExpr throws DbError for this column text carrying a second statement, so that text
    // never reaches the SQL.
    EXPECT_THROW(sqlMonthExpr("TestDate); DROP TABLE TestData; --"), db::DbError);
}

TEST_F(QueryForms, ExactTimeAndAverages) {
    const QDateTime t(QDate(2024, 5, 1), QTime(15, 30, 0));
    // A bound QDateTime matches the stored time exactly; shifted by one second below, it matches
    // nothing.
    const auto rows = conn->query(
        QStringLiteral(
            "SELECT HouseNo, TestDate, InTemperature FROM TestData WHERE HouseNo=? AND TestDate=?"),
        {2, t});
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0][1].toDateTime(), t);
    EXPECT_EQ(rows[0][2].toFloat(), 20.5f);
    EXPECT_EQ(
        conn->query(QStringLiteral("SELECT rowid FROM TestData WHERE TestDate=?"), {t.addSecs(1)})
            .size(),
        0);
    // Every house 1 reading is 20.5, which a double holds exactly, so the average is exactly 20.5.
    EXPECT_DOUBLE_EQ(
        conn->scalar(QStringLiteral("SELECT avg(InTemperature) FROM TestData WHERE HouseNo=?"), {1})
            .toDouble(),
        20.5);
}

TEST_F(QueryForms, DeletionsAndEmptying) {
    // Removes house 1's midnight and afternoon rows of 1 May; changes() reports the rows the last
    // statement removed.
    conn->exec(
        QStringLiteral("DELETE FROM TestData WHERE HouseNo=? AND %1=?").arg(sqlDayExpr("TestDate")),
        {1, dayText(QDate(2024, 5, 1))});
    EXPECT_EQ(conn->changes(), 2);
    // Both houses lose their 1 June row, 2 more; house 1 then has 2 rows and house 2 has 4, so
    // deleting house 2 leaves 2.
    conn->exec(QStringLiteral("DELETE FROM TestData WHERE %1=?").arg(sqlMonthExpr("TestDate")),
               {monthText(QDate(2024, 6, 1))});
    EXPECT_EQ(conn->changes(), 2);
    conn->exec(QStringLiteral("DELETE FROM TestData WHERE HouseNo=?"), {2});
    EXPECT_EQ(conn->scalar(QStringLiteral("SELECT count(*) FROM TestData")).toInt(), 2);
    conn->exec(QStringLiteral("DELETE FROM CanShuB WHERE FenJi=?"), {3});
    EXPECT_EQ(conn->scalar(QStringLiteral("SELECT count(*) FROM CanShuB")).toInt(), 1);
    conn->exec(QStringLiteral("DELETE FROM BuildInfor"));
    EXPECT_EQ(conn->scalar(QStringLiteral("SELECT count(*) FROM BuildInfor")).toInt(), 0);
    // A name is data, never SQL.
    conn->exec(QStringLiteral("DELETE FROM StoreHouse WHERE HouseName=?"),
               {QStringLiteral("x' OR '1'='1")});
    // The bound text matched no house name, so all three rows remain.
    EXPECT_EQ(conn->scalar(QStringLiteral("SELECT count(*) FROM StoreHouse")).toInt(), 3);
}

}  // namespace
