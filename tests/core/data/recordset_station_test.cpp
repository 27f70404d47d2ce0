// The shared measurements recordset on a generated station (three storehouses,
// a year of daily rows): every use the station's windows make of it answers
// as the file itself does when asked in SQL — counts, sort orders with the
// table order among equal keys, finds, filters, positions, and a requery
// after another connection's insert. Rows are read when first needed and a
// sort already in effect is not redone, so each case also runs after the
// order has been switched back and forth.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "core/data/data_session.h"
#include "platform/db/connection.h"
#include "tools/demo/demo_station.h"

namespace {

const QString kKey = QStringLiteral("5807");

class StationRecordset : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir = new QTemporaryDir;
        demo::writeBigStation(dir->path(), 3, 1, demo::StationOptions{});
    }
    static void TearDownTestSuite() {
        delete dir;
        dir = nullptr;
    }
    void SetUp() override {
        // Each test works on its own copy, so writes do not leak between them.
        ASSERT_TRUE(work.isValid());
        ASSERT_TRUE(QFile::copy(dir->filePath(QStringLiteral("station/GrainInfor.mdb")),
                                work.filePath(QStringLiteral("GrainInfor.mdb"))));
        core::OpenDatabase(s, work.path(), kKey);
        conn = s.MainDataEnv->conn;
    }
    void TearDown() override { core::CloseDatabase(s); }

    // (HouseNo, TestDate) of every row the recordset shows, in its order.
    static QStringList walk(db::Recordset& rs) {
        QStringList out;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            out << key(rs.field(QStringLiteral("HouseNo")), rs.field(QStringLiteral("TestDate")));
        return out;
    }
    QStringList inSql(const QString& where, const QString& orderBy) {
        QStringList out;
        for (const db::Row& r : conn->query(QStringLiteral("SELECT HouseNo, TestDate FROM TestData "
                                                           "%1 ORDER BY %2")
                                                .arg(where, orderBy)))
            out << key(r.at(0), r.at(1));
        return out;
    }
    static QString key(const QVariant& house, const QVariant& date) {
        return QStringLiteral("%1 %2").arg(house.toInt()).arg(db::toDbDate(date.toDateTime()));
    }
    void insertOther(int house, const QString& date) {
        auto other = db::Connection::open(work.filePath(QStringLiteral("GrainInfor.mdb")), kKey);
        other->exec(QStringLiteral("INSERT INTO TestData (HouseNo, TestDate, InTemperature, "
                                   "TemperatureSet) VALUES (?, ?, ?, ?)"),
                    {house, date, 12.5f, QByteArray(64, '\x01')});
    }

    static QTemporaryDir* dir;
    QTemporaryDir work;
    core::DataSession s;
    std::shared_ptr<db::Connection> conn;
};
QTemporaryDir* StationRecordset::dir = nullptr;

struct SortCase {
    const char* sort;     // as a window passes it
    const char* orderBy;  // the same order in SQL
};

const SortCase kSorts[] = {
    {"TestDate", "TestDate, rowid"},
    {"HouseNo,TestDate", "HouseNo, TestDate, rowid"},
    {"HouseNo desc, TestDate", "HouseNo DESC, TestDate, rowid"},
    {"HouseNo DESC", "HouseNo DESC, rowid"},
    {"[TestDate] DESC", "TestDate DESC, rowid"},
    {"InTemperature desc", "InTemperature DESC, rowid"},  // a column read on demand
    {"", "rowid"},                                        // the table's own order
};

TEST_F(StationRecordset, SortsAndFiltersShowTheRowsTheFileHolds) {
    auto& rs = *s.RsTestData;
    const int all = conn->scalar(QStringLiteral("SELECT COUNT(*) FROM TestData")).toInt();
    ASSERT_GT(all, 1000);
    EXPECT_EQ(rs.recordCount(), all);
    for (int pass = 0; pass < 2; ++pass) {
        for (const SortCase& c : kSorts) {
            SCOPED_TRACE(QStringLiteral("%1 pass %2").arg(c.sort).arg(pass).toStdString());
            rs.setFilter(nullptr);
            rs.setSort(QString::fromLatin1(c.sort));
            EXPECT_EQ(rs.sort(), QString::fromLatin1(c.sort));
            EXPECT_EQ(walk(rs), inSql(QString(), QString::fromLatin1(c.orderBy)));
            rs.filterEquals(QStringLiteral("HouseNo"), 2);
            EXPECT_EQ(walk(rs),
                      inSql(QStringLiteral("WHERE HouseNo = 2"), QString::fromLatin1(c.orderBy)));
        }
    }
}

TEST_F(StationRecordset, FindsAndPositionsFollowTheOrderInEffect) {
    auto& rs = *s.RsTestData;
    rs.setSort(QStringLiteral("TestDate"));
    const QStringList order = inSql(QString(), QStringLiteral("TestDate, rowid"));
    rs.moveFirst();
    ASSERT_TRUE(rs.findEquals(QStringLiteral("HouseNo"), 3));
    const int third = int(std::find_if(order.begin(), order.end(),
                                       [](const QString& k) { return k.startsWith("3 "); }) -
                          order.begin()) +
                      1;
    EXPECT_EQ(rs.absolutePosition(), third);

    // The window's sort switches keep the current row current.
    const QString current = key(rs.field(0), rs.field(1));
    rs.setSort(QStringLiteral("HouseNo,TestDate"));
    rs.setSort(QStringLiteral("TestDate"));
    EXPECT_EQ(key(rs.field(0), rs.field(1)), current);
    EXPECT_EQ(rs.absolutePosition(), third);

    rs.setAbsolutePosition(order.size());
    EXPECT_EQ(key(rs.field(0), rs.field(1)), order.last());
    rs.moveLast();
    rs.movePrevious();
    EXPECT_EQ(rs.absolutePosition(), order.size() - 1);
    EXPECT_EQ(key(rs.field(0), rs.field(1)), order.at(order.size() - 2));
    EXPECT_FALSE(rs.findEquals(QStringLiteral("HouseNo"), 99));
    EXPECT_TRUE(rs.eof());
    EXPECT_EQ(rs.absolutePosition(), 0);
}

TEST_F(StationRecordset, OwnRowsAndOtherConnectionsRowsTakeTheirPlaces) {
    auto& rs = *s.RsTestData;
    rs.setSort(QStringLiteral("TestDate"));
    const int before = rs.recordCount();

    // A row of an early day added through the recordset shows at the end
    // until the sort is asked for again, then in its place.
    rs.addNew();
    rs.setField(QStringLiteral("HouseNo"), 1);
    rs.setField(QStringLiteral("TestDate"), QDateTime(QDate(2000, 1, 2), QTime(8, 0)));
    rs.update();
    EXPECT_EQ(rs.absolutePosition(), before + 1);
    rs.setSort(QStringLiteral("TestDate"));
    EXPECT_EQ(rs.absolutePosition(), 1);  // still the current row
    EXPECT_EQ(walk(rs), inSql(QString(), QStringLiteral("TestDate, rowid")));

    // Another program's row shows after a requery, sort and filter kept.
    insertOther(2, QStringLiteral("2001-03-04 09:00:00"));
    rs.filterEquals(QStringLiteral("HouseNo"), 2);
    const int houseTwo = rs.recordCount();
    EXPECT_EQ(houseTwo, conn->scalar(QStringLiteral("SELECT COUNT(*) FROM TestData WHERE HouseNo "
                                                    "= 2 AND TestDate <> '2001-03-04 09:00:00'"))
                            .toInt());
    rs.requery();
    EXPECT_EQ(rs.recordCount(), houseTwo + 1);
    EXPECT_EQ(rs.absolutePosition(), 1);
    EXPECT_EQ(rs.sort(), QStringLiteral("TestDate"));
    EXPECT_EQ(key(rs.field(0), rs.field(1)), QStringLiteral("2 2001-03-04 09:00:00"));
    EXPECT_EQ(walk(rs),
              inSql(QStringLiteral("WHERE HouseNo = 2"), QStringLiteral("TestDate, rowid")));

    // Deleting the newest rows from the end, as the day's store does.
    rs.setFilter(nullptr);
    rs.moveLast();
    const int count = rs.recordCount();
    rs.deleteCurrent();
    rs.movePrevious();
    rs.deleteCurrent();
    rs.setSort(QStringLiteral("TestDate"));
    EXPECT_EQ(rs.recordCount(), count - 2);
    EXPECT_EQ(walk(rs), inSql(QString(), QStringLiteral("TestDate, rowid")));
}

TEST_F(StationRecordset, TheUnusedCopyAndARequeriedOneReadOnFirstUse) {
    // The second measurements recordset holds the same rows, read only when asked.
    EXPECT_EQ(s.RsTestDataOld->recordCount(), s.RsTestData->recordCount());
    insertOther(1, QStringLiteral("2002-05-06 07:00:00"));
    s.RsTestData->requery();
    s.RsTestData->moveFirst();
    EXPECT_EQ(key(s.RsTestData->field(0), s.RsTestData->field(1)),
              QStringLiteral("1 2002-05-06 07:00:00"));
    EXPECT_EQ(s.RsTestData->field(QStringLiteral("TemperatureSet")).toByteArray(),
              QByteArray(64, '\x01'));
}

}  // namespace
