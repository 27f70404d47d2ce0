// The shared session: twenty recordsets on one connection, typed open errors.
#include "core/data/data_session.h"

#include <QFile>

#include "tests/platform/db/db_fixture.h"

namespace {

using core::DataSession;

// Builds a main database with rows inserted in an order unlike the one the session should sort
// them into, so the field checks in the first test prove the sorting.
class SessionTest : public DbFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("GrainInfor.mdb"));  // spelled unlike "Graininfor.mdb"
        conn = db::Connection::open(path, kTestKey, true);
        core::createMainSchema(*conn);
        // The later date is inserted first, so sorting on TestDate puts HouseNo 2 at the front,
        // which the test checks.
        conn->exec(QStringLiteral(
            "INSERT INTO TestData (HouseNo, TestDate) VALUES (1,'2024-05-02 10:00:00'),"
            "(2,'2024-05-01 10:00:00')"));
        // Sorted by HouseNo and then FxqNo, (1,1) comes first, although it was inserted last.
        conn->exec(
            QStringLiteral("INSERT INTO BuildType (HouseNo, FxqNo) VALUES (2,1),(1,2),(1,1)"));
        // 'b' is inserted before 'a', so a first row of "a" shows the recordset is ordered by
        // HouseNo.
        conn->exec(QStringLiteral("INSERT INTO BuildInfor (HouseNo) VALUES ('b'),('a')"));
        // The setup connection is closed before any session opens the file.
        conn.reset();
    }
};

TEST_F(SessionTest, OpensEverySharedRecordsetSortedOnOneConnection) {
    DataSession s;
    core::OpenDatabase(s, dir.path(), kTestKey);
    // A weak pointer does not keep the connection alive, so expired() later shows the session
    // really let the old connection go.
    std::weak_ptr<db::Connection> first = s.MainDataEnv->conn;
    for (const auto& rs :
         {s.RsBuildInfor,     s.RsBuildType,  s.RsPointInfor, s.RsStoreHouse, s.RsTestDataOld,
          s.RsTestData,       s.RsHouseInfor, s.RsStoreName,  s.RsCanShuA,    s.RsCanShuB,
          s.RsBaoJinSZ,       s.RsTFCon,      s.RsWenSWz,     s.RsWeaTherB,   s.RsTypeCode,
          s.RsBaoGuanFangShi, s.RsXingZhi,    s.RsGrainCode,  s.RsGrainInfo,  s.RsGrainInfoHS}) {
        // Each of the twenty shared recordsets must exist, be open and share the one main
        // connection.
        ASSERT_TRUE(rs && rs->isOpen());
        EXPECT_EQ(rs->connection(), s.MainDataEnv->conn);
    }
    ASSERT_TRUE(s.RsResistance);
    // RsResistance is created but left closed by the open.
    EXPECT_FALSE(s.RsResistance->isOpen());
    // The source strings are compared exactly, spaces included.
    EXPECT_EQ(s.RsTestData->source(), QStringLiteral(" TestData "));
    EXPECT_EQ(s.RsStoreName->source(), QStringLiteral(" StoreName"));
    EXPECT_EQ(s.RsTestData->sort(), QStringLiteral("TestDate"));
    EXPECT_EQ(s.RsTestData->field(0).toInt(), 2);
    EXPECT_EQ(s.RsBuildType->field(0).toInt(), 1);
    EXPECT_EQ(s.RsBuildType->field(1).toInt(), 1);
    EXPECT_EQ(s.RsBuildInfor->field(0).toString(), QStringLiteral("a"));
    EXPECT_EQ(s.RsHouseInfor->sort(), QStringLiteral("TestDate,HouseNo"));

    // The second open (main window's load) leaves exactly one connection.
    core::OpenDatabase(s, dir.path(), kTestKey);
    EXPECT_TRUE(first.expired());
    std::weak_ptr<db::Connection> second = s.MainDataEnv->conn;
    // Closing drops the connection and resets both the recordsets and the environment.
    core::CloseDatabase(s);
    EXPECT_TRUE(second.expired());
    EXPECT_FALSE(s.RsTestData);
    EXPECT_FALSE(s.MainDataEnv);
}

// Returns the kind of the DbError the open throws; if nothing is thrown it records a failure and
// returns Other, so the caller's comparison fails too.
db::ErrorKind openError(DataSession& s, const QString& folder, const QString& key) {
    try {
        core::OpenDatabase(s, folder, key);
    } catch (const db::DbError& e) {
        return e.kind();
    }
    ADD_FAILURE() << "open succeeded";
    return db::ErrorKind::Other;
}

TEST_F(SessionTest, OpenErrorsAreTypedAndKeepTheRunningSession) {
    DataSession s;
    core::OpenDatabase(s, dir.path(), kTestKey);
    auto running = s.MainDataEnv->conn;
    EXPECT_EQ(openError(s, dir.filePath(QStringLiteral("elsewhere")), kTestKey),
              db::ErrorKind::Missing);
    // Both failed opens must leave the running connection and its recordsets in place.
    EXPECT_EQ(openError(s, dir.path(), QStringLiteral("0000")), db::ErrorKind::WrongKey);
    EXPECT_EQ(s.MainDataEnv->conn, running);
    EXPECT_TRUE(s.RsTestData->isOpen());

    // The table is dropped through a separate connection, closed before the session tries again,
    // so the next open meets a schema without HouseInfor.
    auto c = reopen();
    c->exec(QStringLiteral("DROP TABLE HouseInfor"));
    c.reset();
    try {
        core::OpenDatabase(s, dir.path(), kTestKey);
        ADD_FAILURE();
    } catch (const db::DbError& e) {
        // A missing table is reported by its own kind and named in the message.
        EXPECT_EQ(e.kind(), db::ErrorKind::TableMissing);
        EXPECT_TRUE(e.message().contains(QStringLiteral("HouseInfor")));
    }
}

}  // namespace
