// The recordset behaviour the station's windows rely on: positions, typed
// fields, sort/filter/find, written-through edits and Requery across
// connections.
#include "platform/db/recordset.h"

#include "core/data/sql_dates.h"
#include "platform/db/recordset_writes.h"
#include "tests/platform/db/db_fixture.h"

namespace {

using db::Recordset;

// All test times fall in May 2024 at whole hours, 10:00 unless given, so at(3, 8) sorts before
// at(3).
QDateTime at(int day, int hour = 10) {
    return QDateTime(QDate(2024, 5, day), QTime(hour, 0, 0));
}

class RecordsetTest : public DbFixture {
protected:
    // Fills all eleven TestData columns by position: house, time, inside temperature, four fixed
    // floats, a 1024-byte blob whose every byte is the house number, then three texts; field 9 is
    // JianCR and field 10 the advice text the large test uses as a row index.
    void addTestData(int house, const QDateTime& t, float in, const QString& advice = QString()) {
        conn->exec(QStringLiteral("INSERT INTO TestData VALUES (?,?,?,?,?,?,?,?,?,?,?)"),
                   {house, t, in, 3276.6f, 60.0f, 70.0f, 12.5f, QByteArray(1024, char(house)),
                    QStringLiteral("晴"), QStringLiteral("张三"), advice});
    }
};

TEST_F(RecordsetTest, TestDataOpensByAnySpellingAndSortsByTime) {
    // Insertion order is house 2, 1, 1, 2, so unsorted table order puts house 2 first.
    addTestData(2, at(3), 20.5f);
    addTestData(1, at(1), 3276.7f);
    addTestData(1, at(3, 8), 21.0f);
    addTestData(2, at(2), 3276.6f);
    // Leading and trailing spaces and any letter case name the same table.
    for (const char* source : {" TestData ", "Testdata", "testdata", "TESTDATA"}) {
        SCOPED_TRACE(source);
        Recordset rs;
        rs.open(QString::fromUtf8(source), conn);
        EXPECT_EQ(rs.recordCount(), 4);
        EXPECT_EQ(rs.field(0).toInt(), 2);  // table order until sorted
    }
    Recordset rs;
    rs.open(QStringLiteral(" TestData "), conn);
    rs.setSort(QStringLiteral("TestDate"));
    QList<QDateTime> seen;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        seen << rs.field(QStringLiteral("testdate")).toDateTime();
    EXPECT_EQ(seen, (QList<QDateTime>{at(1), at(2), at(3, 8), at(3)}));

    rs.moveFirst();
    EXPECT_TRUE(rs.bof() == false && rs.absolutePosition() == 1);
    // The first sorted row is house 1 on day 1: its temperature reads back as a Float with the
    // exact stored value, and its blob bytes are all 1.
    EXPECT_EQ(rs.field(2).metaType().id(), QMetaType::Float);
    EXPECT_EQ(rs.field(2).toFloat(), 3276.7f);
    EXPECT_EQ(rs.field(7).toByteArray(), QByteArray(1024, char(1)));
    EXPECT_EQ(rs.field(QStringLiteral("JIANCR")).toString(), QStringLiteral("张三"));
    rs.moveNext();
    EXPECT_EQ(rs.field(QStringLiteral("InTemperature")).toFloat(), 3276.6f);

    // Sorted order now: house 2 on days 2 and 3, then house 1 on day 1 and day 3 at 08:00.
    rs.setSort(QStringLiteral("HouseNo desc, TestDate"));
    rs.moveFirst();
    EXPECT_EQ(rs.field(1).toDateTime(), at(2));
    rs.moveLast();
    EXPECT_EQ(rs.field(1).toDateTime(), at(3, 8));
    rs.movePrevious();
    EXPECT_EQ(rs.field(1).toDateTime(), at(1));
    // Three steps back from house 1's day-1 row pass day 3 and day 2 of house 2, then leave the
    // rows: BOF, position 0, and reading a field throws.
    rs.movePrevious();
    rs.movePrevious();
    rs.movePrevious();
    EXPECT_TRUE(rs.bof());
    EXPECT_EQ(rs.absolutePosition(), 0);
    EXPECT_THROW(rs.field(0), db::DbError);
    // Positions are 1-based: 2 is house 2's day-3 row.
    rs.setAbsolutePosition(2);
    EXPECT_EQ(rs.field(1).toDateTime(), at(3));
}

TEST_F(RecordsetTest, MissingTableIsTypedAndEmptyTableIsBofAndEof) {
    Recordset rs;
    // Opening a table that does not exist throws DbError of kind TableMissing whose message names
    // it.
    try {
        rs.open(QStringLiteral(" NoSuch "), conn);
        ADD_FAILURE();
    } catch (const db::DbError& e) {
        EXPECT_EQ(e.kind(), db::ErrorKind::TableMissing);
        EXPECT_TRUE(e.message().contains(QStringLiteral("NoSuch")));
    }
    // An empty table is both BOF and EOF with count 0, and moves on it neither throw nor leave
    // EOF.
    rs.open(QStringLiteral(" StoreName"), conn);
    EXPECT_TRUE(rs.bof());
    EXPECT_TRUE(rs.eof());
    EXPECT_EQ(rs.recordCount(), 0);
    rs.moveNext();
    rs.moveFirst();
    EXPECT_TRUE(rs.eof());
}

TEST_F(RecordsetTest, OwnWritesShowInTheSnapshotAndReachTheFile) {
    Recordset rs;
    rs.open(QStringLiteral("CanShuA"), conn);
    // Fields are set by index or by name in any case; UnitType is field 9, read back by index
    // before update.
    rs.addNew();
    rs.setField(0, 2);
    rs.setField(QStringLiteral("UnitType"), 255);
    rs.setField(QStringLiteral("wireless"), true);
    rs.setField(17, 16.0f);
    rs.setField(23, 3276.7f);
    EXPECT_EQ(rs.field(9).toInt(), 255);  // visible while adding
    rs.update();
    EXPECT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.absolutePosition(), 1);
    EXPECT_EQ(rs.field(QStringLiteral("WIRELESS")), QVariant(true));
    // A true boolean is stored as the integer -1 and read back as QVariant(true).
    EXPECT_EQ(conn->scalar(QStringLiteral("SELECT wireless + 0 FROM CanShuA")).toInt(), -1);
    EXPECT_EQ(conn->scalar(QStringLiteral("SELECT typeof(wireless) FROM CanShuA")).toString(),
              QStringLiteral("integer"));

    rs.setField(QStringLiteral("WaitTime"), 12);
    rs.moveFirst();  // a move writes a pending edit, as the station expects
    EXPECT_EQ(conn->scalar(QStringLiteral("SELECT WaitTime FROM CanShuA")).toInt(), 12);

    // A second connection sees the stored row, floats such as 3276.7 coming back unchanged.
    auto other = reopen();
    Recordset again;
    again.open(QStringLiteral("canshua"), other);
    EXPECT_EQ(again.field(9).toInt(), 255);
    EXPECT_EQ(again.field(23).toFloat(), 3276.7f);
    EXPECT_EQ(again.field(17).toFloat(), 16.0f);

    // TestData: new row with its blob; the fields after the blob read back.
    Recordset td;
    td.open(QStringLiteral(" TestData "), conn);
    td.setSort(QStringLiteral("TestDate"));
    td.addNew();
    const QVariant values[] = {7,
                               at(9),
                               18.25f,
                               3276.7f,
                               55.5f,
                               3276.6f,
                               12.5f,
                               QByteArray(1024, 'z'),
                               QStringLiteral("多云"),
                               QStringLiteral("李四"),
                               QStringLiteral("注意通风")};
    // All eleven fields are set by position, including the blob at 7 and the three texts after it.
    for (int i = 0; i < 11; ++i) td.setField(i, values[i]);
    td.update();
    Recordset check;
    check.open(QStringLiteral("TestData"), other);
    ASSERT_EQ(check.recordCount(), 1);
    // Each value, read through the other connection, equals what was set.
    for (int i = 0; i < 11; ++i) EXPECT_EQ(check.field(i), values[i]) << i;

    // Editing the blob of one stored row (the silo display does this).
    check.setField(QStringLiteral("TemperatureSet"), QByteArray(1024, 'q'));
    // The blob edit is written through the other connection; td sees it only after requery.
    check.update();
    td.requery();
    EXPECT_EQ(td.field(7).toByteArray(), QByteArray(1024, 'q'));
}

TEST_F(RecordsetTest, DeleteLoopsRequeryAndConnectionsSeeEachOther) {
    // d % 2 + 1 gives house 2 to days 1, 3 and 5, and house 1 to days 2, 4 and 6.
    for (int d = 1; d <= 6; ++d) addTestData(d % 2 + 1, at(d), 20.0f + d);
    auto other = reopen();
    Recordset mine, theirs;
    mine.open(QStringLiteral(" TestData "), conn);
    mine.setSort(QStringLiteral("TestDate"));
    theirs.open(QStringLiteral("testdata"), other);
    EXPECT_EQ(theirs.recordCount(), 6);  // rows are read when first needed

    // The station's delete idiom: delete, move next, until EOF.
    mine.filterEquals(QStringLiteral("HouseNo"), 1);
    EXPECT_EQ(mine.recordCount(), 3);
    // deleteCurrent leaves no current row and moveNext then lands on the row that followed, so the
    // loop removes each filtered row once and ends at EOF.
    while (!mine.eof()) {
        mine.deleteCurrent();
        mine.moveNext();
    }
    EXPECT_EQ(mine.recordCount(), 0);
    // Clearing the filter shows the three house 2 rows left.
    mine.setFilter(nullptr);
    EXPECT_EQ(mine.recordCount(), 3);

    EXPECT_EQ(theirs.recordCount(), 6);  // a snapshot until it is requeried
    theirs.requery();
    EXPECT_EQ(theirs.recordCount(), 3);

    // The other connection deletes house 2's day-3 row and this one adds house 5 on day 20; after
    // requery mine holds days 1, 5 and 20, still sorted by TestDate, so the last row is house 5.
    other->exec(QStringLiteral("DELETE FROM TestData WHERE HouseNo=? AND %1=?")
                    .arg(core::sqlDayExpr("TestDate")),
                {2, core::dayText(QDate(2024, 5, 3))});
    addTestData(5, at(20), 19.0f);
    mine.requery();
    EXPECT_EQ(mine.recordCount(), 3);
    EXPECT_EQ(mine.sort(), QStringLiteral("TestDate"));
    mine.moveLast();
    EXPECT_EQ(mine.field(0).toInt(), 5);
    // theirs also sees three rows after its own requery.
    theirs.requery();
    EXPECT_EQ(theirs.recordCount(), 3);

    // Deleting in the middle keeps the place: the next row follows.
    mine.moveFirst();
    // The lambda leaves the recordset on the second row, day 5, hence moveFirst again before
    // deleting.
    const QDateTime second = [&] {
        mine.moveNext();
        return mine.field(1).toDateTime();
    }();
    mine.moveFirst();
    mine.deleteCurrent();
    // After a delete there is no current row until the next move.
    EXPECT_THROW(mine.field(0), db::DbError);
    mine.moveNext();
    EXPECT_EQ(mine.field(1).toDateTime(), second);
}

TEST_F(RecordsetTest, FindAndFilterByNameTypeAndPosition) {
    // Rows 2 and 3 differ only in letter case.
    conn->exec(QStringLiteral(
        "INSERT INTO StoreHouse (HouseNo, HouseName) VALUES (1,'一号仓'),(2,'B2'),(3,'b2')"));
    Recordset rs;
    rs.open(QStringLiteral("StoreHouse"), conn);
    // Column names match in any case, and the text "2" matches the integer 2.
    EXPECT_TRUE(rs.findEquals(QStringLiteral("houseno"), QStringLiteral("2")));
    EXPECT_EQ(rs.absolutePosition(), 2);
    // The search starts at the current row, 'B2', and matches it for 'b2', so the comparison
    // ignores letter case and the position stays on house 2.
    EXPECT_TRUE(rs.findEquals(QStringLiteral("HouseName"),
                              QStringLiteral("b2")));  // from the current row on
    EXPECT_EQ(rs.field(0).toInt(), 2);
    rs.moveNext();
    EXPECT_TRUE(rs.findEquals(QStringLiteral("HouseName"), QStringLiteral("b2")));
    EXPECT_EQ(rs.field(0).toInt(), 3);
    // From EOF after house 3 the search for house 1's name fails and stays at EOF: it does not
    // wrap to the first row.
    rs.moveNext();
    EXPECT_FALSE(rs.findEquals(QStringLiteral("HouseName"), QStringLiteral("一号仓")));
    EXPECT_TRUE(rs.eof());
    rs.moveFirst();
    EXPECT_TRUE(rs.find(
        [](const db::RowView& r) { return r.field(1).toString() == QStringLiteral("一号仓"); }));
    // The row found above, house 1, fails this filter; the check after the sort expects house 2 as
    // the current row.
    rs.setFilter(
        [](const db::RowView& r) { return r.field(QStringLiteral("HouseNo")).toInt() >= 2; });
    EXPECT_EQ(rs.recordCount(), 2);
    rs.setSort(QStringLiteral("HouseNo DESC"));
    EXPECT_EQ(rs.field(0).toInt(), 2);  // the current row stays current
    rs.moveFirst();
    EXPECT_EQ(rs.field(0).toInt(), 3);
    // Sorting on a column the table lacks throws DbError.
    EXPECT_THROW(rs.setSort(QStringLiteral("NoColumn")), db::DbError);
}

TEST_F(RecordsetTest, LargeTestDataWalksWithFieldsReadOnDemand) {
    {
        // The 600 inserts run in one transaction, committed before the block ends.
        db::Transaction tx(*conn);
        // Row i goes to house i % 5 + 1 on day i / 5 after 1 January 2020, with temperature i / 10
        // and advice text i; house 3 gets the 120 rows with i % 5 == 2.
        for (int i = 0; i < 600; ++i)
            addTestData(i % 5 + 1, QDateTime(QDate(2020, 1, 1).addDays(i / 5), QTime(9, 0)),
                        float(i) / 10, QString::number(i));
        tx.commit();
    }
    Recordset rs;
    rs.open(QStringLiteral(" TestData "), conn);
    rs.setSort(QStringLiteral("TestDate"));
    rs.filterEquals(QStringLiteral("HouseNo"), 3);
    EXPECT_EQ(rs.recordCount(), 120);
    int n = 0;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext(), ++n) {
        // The advice text recovers i, against which the row's temperature and 1024-byte blob are
        // checked.
        const int i = rs.field(10).toString().toInt();
        ASSERT_EQ(i % 5 + 1, 3);
        ASSERT_EQ(rs.field(2).toFloat(), float(i) / 10);
        ASSERT_EQ(rs.field(7).toByteArray().size(), 1024);
    }
    EXPECT_EQ(n, 120);
    // A sort on a column that is read on demand still orders every row.
    rs.setFilter(nullptr);
    // Across all 600 rows the highest temperature is 59.9, from i = 599.
    rs.setSort(QStringLiteral("InTemperature desc"));
    rs.moveFirst();
    EXPECT_EQ(rs.field(10).toString(), QStringLiteral("599"));
}

// SQLite gives the rowid of a deleted last row to the next insert; a column
// brought into memory later must land on the live row, not the deleted one.
TEST_F(RecordsetTest, SortAfterRowidReuseSeesTheNewRow) {
    // Three house 1 rows; unsorted, the last row holds the largest rowid.
    for (int d = 1; d <= 3; ++d) addTestData(1, at(d), 20.0f + d);
    Recordset rs;
    rs.open(QStringLiteral("TestData"), conn);
    rs.moveLast();
    const qint64 lastRowid =
        conn->scalar(QStringLiteral("SELECT max(rowid) FROM TestData")).toLongLong();
    rs.deleteCurrent();
    rs.addNew();
    rs.setField(QStringLiteral("HouseNo"), 2);
    rs.setField(QStringLiteral("TestDate"), at(9));
    rs.setField(QStringLiteral("InTemperature"), 30.5f);
    rs.update();
    // The new row reuses the deleted row's rowid, which the later sorts must attribute to the new
    // values.
    ASSERT_EQ(conn->scalar(QStringLiteral("SELECT max(rowid) FROM TestData")).toLongLong(),
              lastRowid);
    // 30.5 beats the remaining 21 and 22, so the first row must be the new one, house 2, and the
    // count stays 3.
    rs.setSort(QStringLiteral("InTemperature desc"));
    rs.moveFirst();
    EXPECT_EQ(rs.field(QStringLiteral("InTemperature")).toFloat(), 30.5f);
    EXPECT_EQ(rs.field(QStringLiteral("HouseNo")).toInt(), 2);
    EXPECT_EQ(rs.recordCount(), 3);
    // By date the new row on day 9 comes last.
    rs.setSort(QStringLiteral("TestDate"));
    rs.moveLast();
    EXPECT_EQ(rs.field(QStringLiteral("TestDate")).toDateTime(), at(9));
}

TEST_F(RecordsetTest, QuerySnapshotIsReadOnly) {
    conn->exec(
        QStringLiteral("INSERT INTO BuildInfor (HouseNo, FenjiNo) VALUES ('A',1),('B',2),('C',1)"));
    Recordset rs;
    // openQuery runs the given SQL with bound parameters; FenjiNo values 1, 2, 1 give two distinct
    // rows.
    rs.openQuery(QStringLiteral(
                     "SELECT DISTINCT FenjiNo FROM BuildInfor WHERE FenjiNo >= ? ORDER BY FenjiNo"),
                 {1}, conn);
    EXPECT_EQ(rs.recordCount(), 2);
    EXPECT_EQ(rs.field(QStringLiteral("fenjino")).toInt(), 1);
    // A query snapshot refuses edits and additions with DbError.
    EXPECT_THROW(rs.setField(0, 3), db::DbError);
    EXPECT_THROW(rs.addNew(), db::DbError);
    conn->exec(QStringLiteral("INSERT INTO BuildInfor (HouseNo, FenjiNo) VALUES ('D',3)"));
    // Requery runs the same SQL and parameters again, now seeing unit 3.
    rs.requery();
    EXPECT_EQ(rs.recordCount(), 3);
}

// Writes through two recordsets and a statement of their connection fail at
// the last step: both tables are as they were, and neither recordset shows
// the row it added, the row it deleted or the edit it had begun.
TEST_F(RecordsetTest, WritesThroughSeveralRecordsetsAreAllOrNothing) {
    // One house, one alarm row, and a trigger that aborts every insert into WenSWz, making the
    // last step of the body fail.
    conn->exec(QStringLiteral("INSERT INTO StoreHouse (HouseNo, HouseName) VALUES (1,'一号仓')"));
    conn->exec(QStringLiteral("INSERT INTO BaoJinSZ (HouseNo) VALUES (1)"));
    conn->exec(
        QStringLiteral("CREATE TRIGGER refused BEFORE INSERT ON WenSWz BEGIN SELECT RAISE(ABORT, "
                       "'refused'); END"));
    Recordset houses, alarms;
    houses.open(QStringLiteral("StoreHouse"), conn);
    alarms.open(QStringLiteral("BaoJinSZ"), conn);
    // The body adds house 2 and deletes the only alarm row, both completed, then begins an unsaved
    // name edit; the final statement raises, so writeAllOrNothing throws DbError.
    EXPECT_THROW(db::writeAllOrNothing(
                     {&houses, &alarms},
                     [&] {
                         houses.addNew();
                         houses.setField(0, 2);
                         houses.update();
                         alarms.deleteCurrent();
                         houses.moveFirst();
                         houses.setField(1, QStringLiteral("东仓"));
                         conn->exec(QStringLiteral("INSERT INTO WenSWz (HouseNo) VALUES (2)"));
                     }),
                 db::DbError);
    // Both tables keep their rows, and both recordsets show the state from before the body: one
    // house with its first name and one alarm row.
    EXPECT_EQ(conn->scalar(QStringLiteral("SELECT group_concat(HouseName) FROM StoreHouse")),
              QStringLiteral("一号仓"));
    EXPECT_EQ(conn->scalar(QStringLiteral("SELECT COUNT(*) FROM BaoJinSZ")).toInt(), 1);
    EXPECT_EQ(houses.recordCount(), 1);
    EXPECT_EQ(houses.field(1).toString(), QStringLiteral("一号仓"));
    EXPECT_EQ(alarms.recordCount(), 1);
    // The next write of either stores only its own.
    houses.setField(2, QStringLiteral("F01"));
    houses.update();
    EXPECT_EQ(conn->scalar(QStringLiteral("SELECT HouseName || HouseType FROM StoreHouse")),
              QStringLiteral("一号仓F01"));

    // Recordsets of two connections are no one transaction.
    Recordset elsewhere;
    // One recordset on a reopened connection and one on conn make writeAllOrNothing throw, even
    // with an empty body.
    elsewhere.open(QStringLiteral("StoreHouse"), reopen());
    EXPECT_THROW(db::writeAllOrNothing({&houses, &elsewhere}, [] {}), db::DbError);
}

}  // namespace
