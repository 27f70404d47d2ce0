#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/compaction/compaction.h"
#include "platform/dialogs.h"
#include "tests/support/station.h"

namespace {

QByteArray contents(const QString& path) {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

struct Compaction : ::testing::Test {
    void TearDown() override { core::resetShared(); }
    core::SharedState& s = (core::resetShared(), core::shared());
    testsupport::Station station{testsupport::Station::kSchemaOnly};
    platform::ScopedScriptedDialogs dialogs;
    QString backupFolder = QDir(station.folder()).filePath(QStringLiteral("HLAN"));

    core::CompactionPlaces places() const {
        return {station.folder(), testsupport::kKey, backupFolder};
    }
    QString copyPath() const {
        return QDir(station.folder()).filePath(QStringLiteral("GrainInforN.mdb"));
    }
    QString backupPath() const {
        return QDir(backupFolder).filePath(QStringLiteral("GrainInfor.mdb"));
    }

    // A database with free pages to give back: many measurements, most deleted.
    void fillAndThin() {
        testsupport::Storehouse h;
        h.name = QStringLiteral("一号仓");
        station.addStorehouse(h);
        station.conn().begin();
        for (int i = 0; i < 400; ++i)
            station.addTestData(1, QStringLiteral("2024-01-01 00:%1:%2")
                                       .arg(i / 60, 2, 10, QLatin1Char('0'))
                                       .arg(i % 60, 2, 10, QLatin1Char('0')));
        station.conn().commit();
        station.conn().exec(QStringLiteral("delete from TestData where rowid > 10"));
        station.release();
        station.open(s);
    }

    void expectCompactedAndOpen(qint64 sizeBefore) {
        const QString db = station.databasePath();
        EXPECT_LT(QFileInfo(db).size(), sizeBefore);
        EXPECT_FALSE(QFileInfo::exists(copyPath()));
        EXPECT_FALSE(contents(db).startsWith("SQLite format 3"));
        EXPECT_THROW(db::Connection::open(db, QString())->scalar("select count(*) from TestData"),
                     db::DbError);
        auto check = db::Connection::open(db, testsupport::kKey);
        EXPECT_EQ(check->scalar(QStringLiteral("select count(*) from TestData")).toInt(), 10);
        EXPECT_EQ(check->scalar(QStringLiteral("select HouseName from StoreHouse")).toString(),
                  QStringLiteral("一号仓"));
        check.reset();
        // The shared session is open again on the new file.
        ASSERT_TRUE(s.data.RsTestData && s.data.RsTestData->isOpen());
        EXPECT_EQ(s.data.RsTestData->recordCount(), 10);
    }
};

TEST_F(Compaction, CancelKeepsNoBackup) {
    fillAndThin();
    const qint64 before = QFileInfo(station.databasePath()).size();
    dialogs.dialogs.messageAnswers = {platform::MsgResult::Cancel};
    EXPECT_EQ(core::CompactMainDatabase(places(), core::shared()),
              core::CompactionOutcome::Compacted)
        << dialogs.dialogs.texts().join('|').toStdString();
    EXPECT_EQ(dialogs.dialogs.texts(),
              (QStringList{QStringLiteral("是否备份数据库"), QStringLiteral("压缩完毕")}));
    EXPECT_EQ(dialogs.dialogs.messages[0].title, QStringLiteral("提示"));
    EXPECT_EQ(dialogs.dialogs.messages[0].buttons, platform::MsgButtons::OkCancel);
    expectCompactedAndOpen(before);
    EXPECT_FALSE(QFileInfo::exists(backupPath()));
}

TEST_F(Compaction, OkKeepsTheOldFileAsBackupAndReplacesAnOlderOne) {
    fillAndThin();
    const QString db = station.databasePath();
    const qint64 before = QFileInfo(db).size();
    const QByteArray old = contents(db);
    QDir().mkpath(backupFolder);
    {
        QFile older(backupPath());
        older.open(QIODevice::WriteOnly);
        older.write("an older backup");
    }
    dialogs.dialogs.messageAnswers = {platform::MsgResult::Ok};
    EXPECT_EQ(core::CompactMainDatabase(places(), core::shared()),
              core::CompactionOutcome::Compacted);
    expectCompactedAndOpen(before);
    EXPECT_EQ(contents(backupPath()), old);
    EXPECT_EQ(QDir(backupFolder).entryList(QDir::Files), QStringList{"GrainInfor.mdb"});
}

TEST_F(Compaction, AStaleCopyFromAFailedRunIsRemovedFirst) {
    fillAndThin();
    const qint64 before = QFileInfo(station.databasePath()).size();
    {
        QFile stale(copyPath());
        stale.open(QIODevice::WriteOnly);
        stale.write("half a database");
    }
    dialogs.dialogs.messageAnswers = {platform::MsgResult::Cancel};
    EXPECT_EQ(core::CompactMainDatabase(places(), core::shared()),
              core::CompactionOutcome::Compacted);
    expectCompactedAndOpen(before);
}

TEST_F(Compaction, RefusedWhileAnotherConnectionIsOpen) {
    fillAndThin();
    const QByteArray old = contents(station.databasePath());
    auto other = db::Connection::open(station.databasePath(), testsupport::kKey);
    EXPECT_EQ(core::CompactMainDatabase(places(), core::shared()),
              core::CompactionOutcome::Refused);
    EXPECT_EQ(dialogs.dialogs.texts(),
              QStringList{QStringLiteral("数据库正被其他连接使用，请关闭后再压缩！")});
    EXPECT_EQ(contents(station.databasePath()), old);
    EXPECT_FALSE(QFileInfo::exists(copyPath()));
    EXPECT_TRUE(s.data.RsTestData && s.data.RsTestData->isOpen());
    // The other connection still works on the same, untouched file.
    EXPECT_EQ(other->scalar(QStringLiteral("select count(*) from TestData")).toInt(), 10);
}

TEST_F(Compaction, AFailureLeavesTheDatabaseUntouchedAndOpen) {
    fillAndThin();
    const QByteArray old = contents(station.databasePath());
    // The backup folder cannot be made: a file stands where it should be.
    {
        QFile blocker(backupFolder);
        blocker.open(QIODevice::WriteOnly);
        blocker.write("x");
    }
    dialogs.dialogs.messageAnswers = {platform::MsgResult::Ok};
    EXPECT_EQ(core::CompactMainDatabase(places(), core::shared()), core::CompactionOutcome::Failed);
    ASSERT_EQ(dialogs.dialogs.messages.size(), 2u);
    EXPECT_TRUE(dialogs.dialogs.messages[1].text.contains(QStringLiteral("备份目录")));
    EXPECT_EQ(contents(station.databasePath()), old);
    EXPECT_FALSE(QFileInfo::exists(copyPath()));
    EXPECT_TRUE(s.data.RsTestData && s.data.RsTestData->isOpen());
}

}  // namespace
