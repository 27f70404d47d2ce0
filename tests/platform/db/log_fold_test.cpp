// At rest the station's database is one file: the commits of one turn of the
// event loop are folded into the file at the next turn, and the log left
// beside it is empty. A fold never waits for a reader, and never runs inside
// a transaction; what it leaves is taken up by the next one.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include "tests/platform/db/db_fixture.h"

namespace {

qint64 logSize(const QString& path) {
    return QFileInfo(path + QStringLiteral("-wal")).size();
}

// What a copy of the file alone, taken now, holds.
int versionRowsInACopyOfTheFile(const QString& path, const QString& copy) {
    QFile::remove(copy);
    if (!QFile::copy(path, copy)) return -1;
    return db::Connection::open(copy, kTestKey)
        ->scalar(QStringLiteral("SELECT count(*) FROM Version"))
        .toInt();
}

TEST_F(DbFixture, TheCommitsOfOneTurnAreInTheFileAfterIt) {
    QCoreApplication::processEvents();  // the schema's own commits
    ASSERT_EQ(logSize(path), 0);
    const QString copy = dir.filePath(QStringLiteral("copy.mdb"));
    for (int i = 0; i < 50; ++i) conn->exec(QStringLiteral("INSERT INTO Version VALUES (1.9)"));
    EXPECT_GT(logSize(path), 0) << "a batch is folded once, after it";
    EXPECT_EQ(versionRowsInACopyOfTheFile(path, copy), 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(logSize(path), 0);
    EXPECT_EQ(versionRowsInACopyOfTheFile(path, copy), 50);
}

TEST_F(DbFixture, AFoldWaitsForNoReaderAndNoTransaction) {
    ASSERT_TRUE(conn->foldLog());
    auto reader = reopen(5000);
    reader->exec(QStringLiteral("BEGIN"));
    reader->scalar(QStringLiteral("SELECT count(*) FROM Version"));
    conn->exec(QStringLiteral("INSERT INTO Version VALUES (1.9)"));
    EXPECT_FALSE(conn->foldLog()) << "the reader still reads the file as it was";
    EXPECT_GT(logSize(path), 0);
    EXPECT_EQ(conn->scalar(QStringLiteral("SELECT count(*) FROM Version")).toInt(), 1);
    reader->exec(QStringLiteral("COMMIT"));

    conn->begin();
    conn->exec(QStringLiteral("INSERT INTO Version VALUES (2.0)"));
    EXPECT_FALSE(conn->foldLog());
    conn->commit();
    EXPECT_TRUE(conn->foldLog());
    EXPECT_EQ(logSize(path), 0);
    EXPECT_EQ(reader->scalar(QStringLiteral("SELECT count(*) FROM Version")).toInt(), 2);
}

}  // namespace
