// A recordset's row is the row it read, not whatever row now has its rowid:
// another program that deletes the newest row and inserts one gets the same
// rowid from SQLite, and a write or a lazy read through the old snapshot must
// not reach that row.
#include "platform/db/row_identity.h"

#include <functional>

#include "platform/db/recordset.h"
#include "tests/platform/db/db_fixture.h"

namespace {

using db::ColumnType;
using db::Recordset;

QDateTime at(int day, int hour = 10) {
    return QDateTime(QDate(2024, 5, day), QTime(hour, 0, 0));
}

class RowIdentity : public DbFixture {
protected:
    void addTestData(db::Connection& c, int house, const QDateTime& t, float in) {
        c.exec(QStringLiteral("INSERT INTO TestData VALUES (?,?,?,?,?,?,?,?,?,?,?)"),
               {house, t, in, 3276.6f, 60.0f, 70.0f, 12.5f, QByteArray(1024, char(house)),
                QStringLiteral("晴"), QStringLiteral("张三"), QString()});
    }
    qint64 newestRowid() {
        return conn->scalar(QStringLiteral("SELECT max(rowid) FROM TestData")).toLongLong();
    }
    // Storehouse 1's two rows are read into `rs` (its keys only: the readings
    // come on demand). Then another program deletes storehouse 1's newest row
    // and writes storehouse 7's, which takes the same rowid; `rs` stands on it.
    void replaceNewestElsewhere(Recordset& rs) {
        addTestData(*conn, 1, at(1), 21.0f);
        addTestData(*conn, 1, at(2), 22.0f);
        rs.open(QStringLiteral(" TestData "), conn);
        rs.setSort(QStringLiteral("TestDate"));
        ASSERT_EQ(rs.recordCount(), 2);
        const qint64 reused = newestRowid();
        auto other = reopen();
        other->exec(QStringLiteral("DELETE FROM TestData WHERE rowid = ?"), {reused});
        addTestData(*other, 7, at(3), 37.0f);
        ASSERT_EQ(newestRowid(), reused);
        rs.moveLast();
    }
    QVariant houseSevenIn() {
        return conn->scalar(QStringLiteral("SELECT InTemperature FROM TestData WHERE HouseNo = 7"));
    }
};

bool isRowChanged(const std::function<void()>& f) {
    try {
        f();
    } catch (const db::DbError& e) {
        return e.kind() == db::ErrorKind::RowChanged;
    }
    return false;
}

TEST_F(RowIdentity, AnotherProgramsRowUnderAReusedRowidIsNeitherReadNorWritten) {
    struct Case {
        const char* name;
        std::function<void(Recordset&)> act;
    };
    const Case cases[] = {
        {"lazy read", [](Recordset& rs) { rs.field(QStringLiteral("InTemperature")); }},
        {"delete", [](Recordset& rs) { rs.deleteCurrent(); }},
        {"update",
         [](Recordset& rs) {
             rs.setField(QStringLiteral("InTemperature"), 5.0f);
             rs.update();
         }},
        {"update by a move",
         [](Recordset& rs) {
             rs.setField(QStringLiteral("JianYi"), QStringLiteral("注意"));
             rs.moveFirst();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        conn->exec(QStringLiteral("DELETE FROM TestData"));
        Recordset rs;
        replaceNewestElsewhere(rs);
        // The snapshot's keys are its own; nothing of storehouse 7 is mixed in.
        EXPECT_EQ(rs.field(QStringLiteral("HouseNo")).toInt(), 1);
        EXPECT_EQ(rs.field(QStringLiteral("TestDate")).toDateTime(), at(2));
        EXPECT_TRUE(isRowChanged([&] { c.act(rs); }));
        EXPECT_TRUE(isRowChanged([&] { rs.field(QStringLiteral("TemperatureSet")); }));
        EXPECT_EQ(houseSevenIn().toFloat(), 37.0f);
        EXPECT_EQ(conn->scalar(QStringLiteral("SELECT JianYi FROM TestData WHERE HouseNo = 7"))
                      .toString(),
                  QString());
        // Storehouse 1's older row is untouched and still works.
        rs.moveFirst();
        EXPECT_EQ(rs.field(QStringLiteral("InTemperature")).toFloat(), 21.0f);
        rs.setField(QStringLiteral("InTemperature"), 20.5f);
        rs.update();
        EXPECT_EQ(conn->scalar(QStringLiteral("SELECT InTemperature FROM TestData WHERE "
                                              "HouseNo = 1"))
                      .toFloat(),
                  20.5f);
        // Read again, the snapshot shows the file as it stands.
        rs.requery();
        rs.moveLast();
        EXPECT_EQ(rs.field(QStringLiteral("HouseNo")).toInt(), 7);
        EXPECT_EQ(rs.field(QStringLiteral("InTemperature")).toFloat(), 37.0f);
    }
}

// A sort on a column read on demand brings nothing of the other row in.
TEST_F(RowIdentity, ASortOnAColumnReadOnDemandSkipsTheReplacedRow) {
    Recordset rs;
    replaceNewestElsewhere(rs);
    rs.setSort(QStringLiteral("InTemperature desc"));
    rs.moveFirst();
    EXPECT_EQ(rs.recordCount(), 2);
    // Storehouse 7's 37.0 would sort first under storehouse 1's keys.
    EXPECT_EQ(rs.field(QStringLiteral("TestDate")).toDateTime(), at(1));
    EXPECT_EQ(rs.field(QStringLiteral("InTemperature")).toFloat(), 21.0f);
    rs.moveNext();
    EXPECT_EQ(rs.field(QStringLiteral("TestDate")).toDateTime(), at(2));
    EXPECT_TRUE(isRowChanged([&] { rs.field(QStringLiteral("InTemperature")); }));
}

// A table without an index is named by its leading column: another
// storehouse under the rowid is refused, while another program's change of a
// column that is no key leaves the row this recordset's to write.
TEST_F(RowIdentity, ATableWithoutAnIndexIsKeyedByItsLeadingColumn) {
    conn->exec(
        QStringLiteral("INSERT INTO StoreHouse (HouseNo, HouseName, Dim1) VALUES "
                       "(1,'一号仓',10),(2,'二号仓',20)"));
    Recordset rs;
    rs.open(QStringLiteral("StoreHouse"), conn);
    auto other = reopen();
    other->exec(QStringLiteral("UPDATE StoreHouse SET HouseName = '东仓' WHERE HouseNo = 1"));
    other->exec(QStringLiteral("DELETE FROM StoreHouse WHERE HouseNo = 2"));
    other->exec(QStringLiteral("INSERT INTO StoreHouse (HouseNo, HouseName) VALUES (9,'九号仓')"));

    rs.setField(QStringLiteral("Dim1"), 11.5);
    rs.update();
    EXPECT_EQ(
        conn->scalar(QStringLiteral("SELECT Dim1 FROM StoreHouse WHERE HouseNo = 1")).toDouble(),
        11.5);
    rs.moveNext();
    EXPECT_EQ(rs.field(QStringLiteral("HouseName")).toString(), QStringLiteral("二号仓"));
    EXPECT_TRUE(isRowChanged([&] {
        rs.setField(QStringLiteral("Dim1"), 99.0);
        rs.update();
    }));
    EXPECT_TRUE(isRowChanged([&] { rs.deleteCurrent(); }));
    EXPECT_EQ(conn->scalar(QStringLiteral("SELECT count(*) FROM StoreHouse WHERE HouseNo = 9 AND "
                                          "Dim1 IS NULL"))
                  .toInt(),
              1);
}

// A write that rests on a row's values asks for the row as it was read:
// another program's change of any column counts, not only of a key, and so
// does a row gone or a rowid given to another row; the recordset's own
// writes do not.
TEST_F(RowIdentity, ARowAsItWasReadIsEveryColumnTheSnapshotHolds) {
    conn->exec(
        QStringLiteral("INSERT INTO StoreHouse (HouseNo, HouseName, Dim1, HouseType) VALUES "
                       "(1,'一号仓',10,NULL),(2,'二号仓',20,'F01'),(3,'三号仓',30,'F01')"));
    Recordset rs;
    rs.open(QStringLiteral("StoreHouse"), conn);
    auto other = reopen();
    other->exec(QStringLiteral("UPDATE StoreHouse SET Dim1 = 10.5 WHERE HouseNo = 1"));
    other->exec(QStringLiteral("DELETE FROM StoreHouse WHERE HouseNo = 3"));
    other->exec(
        QStringLiteral("INSERT INTO StoreHouse (HouseNo, HouseName, Dim1, HouseType) "
                       "VALUES (3,'三号仓',31,'F01')"));

    rs.moveFirst();
    EXPECT_TRUE(isRowChanged([&] { rs.requireUnchanged(); }));  // a column no key
    rs.moveNext();
    rs.requireUnchanged();
    rs.setField(QStringLiteral("Dim1"), 21.25);
    rs.setField(QStringLiteral("HouseType"), QVariant());
    rs.update();
    rs.requireUnchanged();  // its own write
    rs.moveNext();
    // Deleted and written again under its rowid, one value other.
    EXPECT_TRUE(isRowChanged([&] { rs.requireUnchanged(); }));
    rs.moveFirst();
    other->exec(QStringLiteral("DELETE FROM StoreHouse WHERE HouseNo = 1"));
    EXPECT_TRUE(isRowChanged([&] { rs.requireUnchanged(); }));
}

// Keys are matched as stored: a single-precision value another program wrote
// at double precision, a date as its text, a NULL key, and a key the row
// itself changes all still name their row.
TEST_F(RowIdentity, KeysMatchExactlyAsStored) {
    conn->exec(
        QStringLiteral("CREATE TABLE Probe (Reading SINGLE, Stamp DATETIME, Note TEXT, "
                       "Pic BLOB)"));
    conn->exec(QStringLiteral("CREATE UNIQUE INDEX probe_key ON Probe (Reading, Stamp)"));
    auto other = reopen();
    other->exec(
        QStringLiteral("INSERT INTO Probe VALUES (25.3, '2024-05-01 10:00:00', 'a', x'00'),"
                       "(3, NULL, 'b', x'00'), (NULL, '2024/5/2 8:00', 'c', x'00')"));
    Recordset rs;
    rs.open(QStringLiteral("Probe"), conn);
    ASSERT_EQ(rs.recordCount(), 3);
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        rs.setField(QStringLiteral("Note"), rs.field(QStringLiteral("Note")).toString() + "!");
        rs.update();
    }
    EXPECT_EQ(conn->scalar(QStringLiteral("SELECT group_concat(Note, ' ') FROM Probe")).toString(),
              QStringLiteral("a! b! c!"));
    rs.moveFirst();
    rs.setField(QStringLiteral("Reading"), 18.25f);  // a key of its own row
    rs.update();
    rs.setField(QStringLiteral("Note"), QStringLiteral("moved"));
    rs.update();
    rs.deleteCurrent();
    EXPECT_EQ(conn->scalar(QStringLiteral("SELECT count(*) FROM Probe")).toInt(), 2);
}

TEST(RowIdentityRule, KeyColumnsOfATable) {
    const std::vector<ColumnType> plain{ColumnType::Int16, ColumnType::Date, ColumnType::Single,
                                        ColumnType::Binary};
    const std::vector<ColumnType> blobFirst{ColumnType::Binary, ColumnType::Text};
    const db::TableIndex byHouseAndDate{QStringLiteral("ix"), {0, 1}, false};
    const db::TableIndex uniqueOnSingle{QStringLiteral("u"), {2}, true};
    struct Case {
        const char* name;
        std::vector<int> pk;
        std::vector<ColumnType> types;
        std::vector<db::TableIndex> indexes;
        std::vector<int> keys;
    };
    const Case cases[] = {
        {"primary key, in its order", {0, 2, 1, 0}, plain, {uniqueOnSingle}, {2, 1}},
        {"a blob in the primary key does not count", {0, 0, 0, 1}, plain, {}, {0}},
        {"a unique index before any other", {}, plain, {byHouseAndDate, uniqueOnSingle}, {2}},
        {"the first index", {}, plain, {byHouseAndDate}, {0, 1}},
        {"the leading column", {}, plain, {}, {0}},
        {"no key: a leading blob", {}, blobFirst, {}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(db::keyColumns(c.pk, c.types, c.indexes), c.keys) << c.name;
}

}  // namespace
