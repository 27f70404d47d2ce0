// Opening, keys, typed errors and the value conventions of the station's files.
#include <QFile>
#include <QFileInfo>

#include "platform/db/database_files.h"
#include "tests/platform/db/db_fixture.h"

namespace {

using db::ErrorKind;

ErrorKind openError(const QString& path, const QString& key, int busyMs = 5000) {
    try {
        db::Connection::open(path, key, false, busyMs);
    } catch (const db::DbError& e) {
        return e.kind();
    }
    ADD_FAILURE() << "open succeeded";
    return ErrorKind::Other;
}

TEST_F(DbFixture, FileIsEncryptedAndUnreadableWithoutTheKey) {
    conn->exec(QStringLiteral("INSERT INTO StoreName VALUES (?, ?)"),
               {QStringLiteral("X1"), QStringLiteral("PlainMarkerDepotName")});
    conn.reset();

    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_FALSE(bytes.contains("PlainMarkerDepotName"));
    EXPECT_FALSE(bytes.contains("SQLite format 3"));
    EXPECT_FALSE(bytes.contains("CREATE TABLE"));

    EXPECT_EQ(openError(path, QString()), ErrorKind::WrongKey);
    EXPECT_EQ(openError(path, QStringLiteral("5808")), ErrorKind::WrongKey);
    auto c = reopen();
    EXPECT_EQ(c->scalar(QStringLiteral("SELECT StoreName FROM StoreName")).toString(),
              QStringLiteral("PlainMarkerDepotName"));
}

TEST_F(DbFixture, OpenErrorsAreTyped) {
    EXPECT_EQ(openError(dir.filePath(QStringLiteral("none.mdb")), kTestKey), ErrorKind::Missing);
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("none.mdb"))));

    const QString junk = dir.filePath(QStringLiteral("junk.mdb"));
    QFile j(junk);
    ASSERT_TRUE(j.open(QIODevice::WriteOnly));
    j.write(QByteArray(4096, 'x'));
    j.close();
    EXPECT_EQ(openError(junk, kTestKey), ErrorKind::WrongKey);
    EXPECT_EQ(openError(junk, QString()), ErrorKind::WrongKey);

    // A plain file opened with a key is not the station's database either.
    const QString plain = dir.filePath(QStringLiteral("plain.mdb"));
    db::Connection::open(plain, QString(), true)->exec(QStringLiteral("CREATE TABLE t (a)"));
    EXPECT_EQ(openError(plain, kTestKey), ErrorKind::WrongKey);

    // A writer that has not begun writing the file does not stop an open
    // (readers go on beside its journal); a connection that holds the file
    // alone does.
    conn->exec(QStringLiteral("BEGIN IMMEDIATE"));
    conn->exec(QStringLiteral("INSERT INTO Version VALUES (1.9)"));
    EXPECT_NO_THROW(reopen(200));
    conn->exec(QStringLiteral("COMMIT"));
    conn->exec(QStringLiteral("PRAGMA locking_mode = EXCLUSIVE"));
    conn->exec(QStringLiteral("BEGIN EXCLUSIVE"));
    conn->exec(QStringLiteral("COMMIT"));
    EXPECT_EQ(openError(path, kTestKey, 200), ErrorKind::Locked);
    conn.reset();
    conn = reopen();
    EXPECT_NO_THROW(reopen(200));

    try {
        conn->query(QStringLiteral("SELECT * FROM NoSuchTable"));
        ADD_FAILURE();
    } catch (const db::DbError& e) {
        EXPECT_EQ(e.kind(), ErrorKind::TableMissing);
    }
}

// An empty file (a copy cut short) is no station database: it is refused as
// it is, not taken for a new database and given a header.
TEST_F(DbFixture, AnEmptyFileIsRefusedAndLeftEmpty) {
    const QString empty = dir.filePath(QStringLiteral("empty.mdb"));
    {
        QFile f(empty);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    EXPECT_EQ(openError(empty, kTestKey), ErrorKind::Damaged);
    EXPECT_EQ(QFileInfo(empty).size(), 0);
    for (const QString& c : db::companionFiles(empty)) EXPECT_FALSE(QFile::exists(c));
}

// Every file keeps the rollback journal with full sync: at rest, and after
// every commit, the database is one file.
TEST_F(DbFixture, FilesKeepTheRollbackJournalWithFullSync) {
    EXPECT_EQ(db::journalMode(*conn), "delete");
    EXPECT_EQ(conn->scalar(QStringLiteral("PRAGMA synchronous")).toInt(), 2);  // full
    conn->exec(QStringLiteral("INSERT INTO Version VALUES (1.9)"));
    for (const QString& c : db::companionFiles(path)) EXPECT_FALSE(QFile::exists(c));

    const QString plain = dir.filePath(QStringLiteral("cwsj.mdb"));
    auto c = db::Connection::open(plain, QString(), true);
    EXPECT_EQ(db::journalMode(*c), "delete");
    EXPECT_EQ(c->scalar(QStringLiteral("PRAGMA synchronous")).toInt(), 2);
}

TEST_F(DbFixture, WriteBlockedByAnotherConnectionIsLockedNotLost) {
    auto other = reopen(200);
    conn->exec(QStringLiteral("BEGIN IMMEDIATE"));
    conn->exec(QStringLiteral("INSERT INTO Version VALUES (1.9)"));
    try {
        other->exec(QStringLiteral("INSERT INTO Version VALUES (2.0)"));
        ADD_FAILURE();
    } catch (const db::DbError& e) {
        EXPECT_EQ(e.kind(), ErrorKind::Locked);
    }
    conn->exec(QStringLiteral("COMMIT"));
    other->exec(QStringLiteral("INSERT INTO Version VALUES (2.0)"));
    EXPECT_EQ(conn->scalar(QStringLiteral("SELECT count(*) FROM Version")).toInt(), 2);
}

TEST_F(DbFixture, ValuesKeepTheirConventions) {
    const QDateTime t(QDate(2024, 5, 1), QTime(10, 30, 5));
    conn->exec(
        QStringLiteral("INSERT INTO TestData (HouseNo, TestDate, InTemperature, OutTemperature, "
                       "InHumidity, GrainWater, TemperatureSet) VALUES (?,?,?,?,?,?,?)"),
        {1, t, 3276.7f, 3276.6f, 25.3, 12.5f, QByteArray("\x01\x00\xff\x7f", 4)});
    conn->exec(
        QStringLiteral(
            "INSERT INTO CanShuA (Comm, UnitType, wireless, YearCurveJoin) VALUES (?,?,?,?)"),
        {1, 255, true, false});
    conn.reset();
    auto c = reopen();
    const db::Row r =
        c->query(QStringLiteral("SELECT TestDate, InTemperature, OutTemperature, InHumidity, "
                                "GrainWater, TemperatureSet, typeof(TestDate) FROM TestData"))
            .first();
    EXPECT_EQ(r[0].toDateTime(), t);
    EXPECT_EQ(r[1].metaType().id(), QMetaType::Float);
    EXPECT_EQ(r[1].toFloat(), 3276.7f);
    EXPECT_EQ(r[2].toFloat(), 3276.6f);
    EXPECT_NE(r[1].toFloat(), 3276.6f);
    EXPECT_EQ(r[3].toFloat(), 25.3f);
    EXPECT_EQ(r[4].toFloat(), 12.5f);
    EXPECT_EQ(r[5].toByteArray(), QByteArray("\x01\x00\xff\x7f", 4));
    EXPECT_EQ(r[6].toString(), QStringLiteral("text"));
    EXPECT_EQ(c->scalar(QStringLiteral("SELECT TestDate FROM TestData WHERE TestDate = ?"), {t})
                  .toDateTime(),
              t);

    const db::Row a = c->query(QStringLiteral("SELECT UnitType, wireless, YearCurveJoin, "
                                              "(SELECT wireless FROM CanShuA) + 0 FROM CanShuA"))
                          .first();
    EXPECT_EQ(a[0].toInt(), 255);
    EXPECT_EQ(a[1], QVariant(true));
    EXPECT_EQ(a[2], QVariant(false));
    EXPECT_EQ(a[3].toInt(), -1);

    // A fraction that another program left in a whole-number column reads
    // back as it is stored, never turned into a whole number nobody stored.
    c->exec(QStringLiteral("UPDATE CanShuA SET HighPoint = 22.5, LowPoint = 23.0, Comm = -2.5"));
    const db::Row w =
        c->query(QStringLiteral("SELECT HighPoint, LowPoint, Comm FROM CanShuA")).first();
    EXPECT_EQ(w[0], QVariant(22.5));
    EXPECT_EQ(w[1], QVariant(23));
    EXPECT_EQ(w[2], QVariant(-2.5));
}

}  // namespace
