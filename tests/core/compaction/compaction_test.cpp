#include <fcntl.h>
#include <gtest/gtest.h>
#include <sqlcipher/sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <optional>

#include "core/compaction/compaction.h"
#include "core/data/report_connection.h"
#include "core/data/schema.h"
#include "core/windows/guarded_application.h"
#include "platform/db/database_files.h"
#include "platform/db/db_failure.h"
#include "platform/db/file_locks.h"
#include "platform/dialogs.h"
#include "platform/one_line.h"
#include "tests/support/keepers_words.h"
#include "tests/support/mount_namespace.h"
#include "tests/support/other_program.h"
#include "tests/support/program_for_nobody.h"
#include "tests/support/station.h"
#include "tests/support/stderr_capture.h"

namespace {

QByteArray contents(const QString& path) {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// The rows of a keyed database file, as text to compare.
QString rowsOf(const QString& path) {
    auto c = db::Connection::open(path, testsupport::kKey);
    QStringList out;
    for (const char* table : {"StoreHouse", "TestData"})
        for (const db::Row& r : c->query(
                 QStringLiteral("select * from %1 order by rowid").arg(QString::fromLatin1(table))))
            for (const QVariant& v : r) out << v.toString();
    return out.join(QLatin1Char('|'));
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
        station.openAtStart(s, backupFolder);
    }

    void expectCompactedAndOpen(qint64 sizeBefore) {
        const QString db = station.databasePath();
        EXPECT_LT(QFileInfo(db).size(), sizeBefore);
        EXPECT_FALSE(QFileInfo::exists(copyPath()));
        EXPECT_FALSE(contents(db).startsWith("SQLite format 3"));
        EXPECT_THROW(db::Connection::open(db, QString())->scalar("select count(*) from TestData"),
                     db::DbError);
        auto check = db::Connection::open(db, testsupport::kKey);
        EXPECT_EQ(check->scalar(QStringLiteral("PRAGMA integrity_check")).toString(), "ok");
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
    EXPECT_EQ(core::compactMainDatabase(places(), core::shared(), core::windows::tellFailure),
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
    const QString old = rowsOf(db);
    QDir().mkpath(backupFolder);
    {
        QFile older(backupPath());
        older.open(QIODevice::WriteOnly);
        older.write("an older backup");
    }
    dialogs.dialogs.messageAnswers = {platform::MsgResult::Ok};
    EXPECT_EQ(core::compactMainDatabase(places(), core::shared(), core::windows::tellFailure),
              core::CompactionOutcome::Compacted);
    expectCompactedAndOpen(before);
    EXPECT_FALSE(contents(backupPath()).startsWith("SQLite format 3"));
    EXPECT_EQ(rowsOf(backupPath()), old);
    EXPECT_EQ(QDir(backupFolder).entryList(QDir::Files), QStringList{"GrainInfor.mdb"});
}

// The compacted database takes the permissions of the file it replaces, and
// the backup those of the file it keeps, whatever the umask would give a new
// file: a database the keeper made owner-only is never readable by others
// after a compaction, nor is its backup (an older, wider one replaced).
TEST_F(Compaction, TheDatabaseAndItsBackupKeepTheDatabasesPermissions) {
    const struct {
        const char* name;
        mode_t mode;
        mode_t umask;
    } rows[] = {
        {"owner-only under umask 022", 0600, 022},
        {"group-readable under umask 077", 0640, 077},
    };
    fillAndThin();
    const QString db = station.databasePath();
    const auto modeOf = [](const QString& path) {
        struct stat st {};
        return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 0u;
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(QDir().mkpath(backupFolder));
        {
            QFile older(backupPath());
            ASSERT_TRUE(older.open(QIODevice::WriteOnly));
            older.write("an older backup");
            older.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                 QFileDevice::ReadGroup | QFileDevice::ReadOther);
        }
        ASSERT_EQ(::chmod(QFile::encodeName(db).constData(), row.mode), 0);
        dialogs.dialogs.messages.clear();
        dialogs.dialogs.messageAnswers = {platform::MsgResult::Ok};
        const mode_t was = ::umask(row.umask);
        const auto outcome =
            core::compactMainDatabase(places(), core::shared(), core::windows::tellFailure);
        ::umask(was);
        ASSERT_EQ(outcome, core::CompactionOutcome::Compacted)
            << dialogs.dialogs.texts().join('|').toStdString();
        EXPECT_EQ(modeOf(db), row.mode);
        EXPECT_EQ(modeOf(backupPath()), row.mode);
    }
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
    EXPECT_EQ(core::compactMainDatabase(places(), core::shared(), core::windows::tellFailure),
              core::CompactionOutcome::Compacted);
    expectCompactedAndOpen(before);
}

// What a killed compaction left where the next one writes: a link of the
// copy's or the backup copy's name whose target is gone is removed at the
// start, and the compaction then goes through. One that cannot be removed (a
// folder), or that a program still writes (the copy inside a transaction,
// its journal beside it), is kept at the start and stops the compaction
// before anything is changed: the keeper is told the file in the way, never
// its folder, and the same text is one line on standard error.
TEST_F(Compaction, WhatAKilledRunLeftInTheWay) {
    fillAndThin();
    const QString db = station.databasePath();
    const QString old = rowsOf(db);
    const QString part = core::backupPartOf(backupFolder);
    ASSERT_TRUE(QDir().mkpath(backupFolder));
    enum class Left {
        DanglingCopy,
        DanglingPart,
        PartFolder,
        PartStillWritten,
        CopyStillWritten,
        CopyHeldOpen
    };
    const struct {
        const char* name;
        Left left;
    } cases[] = {
        {"a link of the copy's name, its target gone", Left::DanglingCopy},
        {"a link of the backup copy's name, its target gone", Left::DanglingPart},
        {"a folder of the backup copy's name", Left::PartFolder},
        {"the backup copy another program still writes", Left::PartStillWritten},
        {"the copy a connection writes inside a transaction", Left::CopyStillWritten},
        {"the copy another program has open, no journal beside it", Left::CopyHeldOpen},
    };
    const auto nameThere = [](const QString& path) {
        return db::lookAt(path, db::Links::NotFollowed).kind != db::PathKind::Missing;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const bool dangling = c.left == Left::DanglingCopy || c.left == Left::DanglingPart;
        const bool ofCopy = c.left == Left::DanglingCopy || c.left == Left::CopyStillWritten ||
                            c.left == Left::CopyHeldOpen;
        const QString left = ofCopy ? copyPath() : part;
        const QString journal = copyPath() + QStringLiteral("-journal");
        std::optional<testsupport::OtherProgram> holder;
        std::shared_ptr<db::Connection> writer;
        QByteArray copyBytes, journalBytes;
        if (dangling) {
            ASSERT_EQ(::symlink(QFile::encodeName(station.folder() + "/gone.mdb").constData(),
                                QFile::encodeName(left).constData()),
                      0);
        } else if (c.left == Left::PartFolder) {
            ASSERT_TRUE(QDir().mkpath(part + "/inside"));
        } else if (c.left == Left::CopyStillWritten) {
            writer = db::Connection::open(copyPath(), testsupport::kKey, true);
            writer->exec(QStringLiteral("create table t (x)"));
            writer->exec(QStringLiteral("insert into t values (randomblob(9000))"));
            writer->exec(QStringLiteral("BEGIN EXCLUSIVE"));
            writer->exec(QStringLiteral("delete from t"));
            copyBytes = contents(copyPath());
            journalBytes = contents(journal);
            ASSERT_FALSE(journalBytes.isEmpty());
        } else {
            QFile half(left);
            ASSERT_TRUE(half.open(QIODevice::WriteOnly));
            half.write("half a copy");
            half.close();
            copyBytes = contents(left);
            holder.emplace(testsupport::OtherProgram::holding(left));
            ASSERT_TRUE(holder->started());
        }

        // At the start.
        QString error;
        const bool removed = ofCopy ? core::removeLeftCompactionCopy(db, &error)
                                    : core::removeLeftBackupPart(backupFolder, &error);
        EXPECT_EQ(removed, c.left != Left::PartFolder) << error.toStdString();
        EXPECT_EQ(nameThere(left), !dangling);

        dialogs.dialogs.messages.clear();
        dialogs.dialogs.messageAnswers = {platform::MsgResult::Ok};
        testsupport::StderrCapture err;
        const auto outcome =
            core::compactMainDatabase(places(), core::shared(), core::windows::tellFailure);
        const QStringList lines = err.stationLines();
        const QStringList texts = dialogs.dialogs.texts();
        if (dangling) {
            EXPECT_EQ(outcome, core::CompactionOutcome::Compacted);
            EXPECT_EQ(texts,
                      (QStringList{QStringLiteral("是否备份数据库"), QStringLiteral("压缩完毕")}));
            EXPECT_EQ(lines, QStringList());
            if (outcome == core::CompactionOutcome::Compacted) {
                EXPECT_EQ(rowsOf(backupPath()), old);
            }
        } else {
            EXPECT_EQ(outcome, core::CompactionOutcome::Failed);
            ASSERT_EQ(texts.size(), 2) << texts.join(" | ").toStdString();
            // The file on a line of its own; the folder nowhere alone.
            const QStringList told = texts[1].split(QLatin1Char('\n'));
            EXPECT_TRUE(told.contains(left)) << texts[1].toStdString();
            EXPECT_FALSE(told.contains(station.folder())) << texts[1].toStdString();
            EXPECT_FALSE(told.contains(backupFolder)) << texts[1].toStdString();
            EXPECT_TRUE(texts[1].contains(QStringLiteral("数据库文件没有改动")));
            EXPECT_TRUE(testsupport::inKeepersWords(texts[1], {left}));
            EXPECT_EQ(lines, QStringList{QStringLiteral("orva: ") + platform::oneLine(texts[1])});
            EXPECT_EQ(rowsOf(db), old);
            EXPECT_TRUE(nameThere(left));
        }
        if (holder) {
            // What the other program holds is as it was.
            EXPECT_EQ(contents(left), copyBytes);
            EXPECT_FALSE(QFileInfo::exists(backupPath())) << "the compaction went on";
            holder.reset();
            QFile::remove(copyPath());
        }
        if (writer) {
            // The writer's files as they were, and its transaction still its own.
            EXPECT_EQ(contents(copyPath()), copyBytes);
            EXPECT_EQ(contents(journal), journalBytes);
            EXPECT_FALSE(QFileInfo::exists(backupPath())) << "the compaction went on";
            writer->exec(QStringLiteral("ROLLBACK"));
            EXPECT_EQ(writer->scalar(QStringLiteral("select count(*) from t")).toInt(), 1);
            writer.reset();
            ASSERT_TRUE(db::removeDatabaseFiles(copyPath()));
        }
        EXPECT_FALSE(nameThere(copyPath()));
        EXPECT_TRUE(s.data.RsTestData && s.data.RsTestData->isOpen());
        QDir(part).removeRecursively();
        QFile::remove(part);
        QFile::remove(backupPath());
    }
}

// A connection that stays open on the old file would write into it once the
// compacted copy has replaced it: one of this program's own (seen once the
// session is closed, after the question) or another program's (seen before
// anything is asked, whether it reads or only has the file open; one that
// came while the question was up, once the file is held).
TEST_F(Compaction, RefusedWhileAnotherConnectionIsOpen) {
    fillAndThin();
    const QString db = station.databasePath();
    const QByteArray old = contents(db);
    const QString inUse = QStringLiteral("数据库正被其他连接使用，请关闭后再压缩！");
    const QString question = QStringLiteral("是否备份数据库");
    enum class Holder { OwnConnection, OtherProgramsConnection, OtherProgramHoldingTheFile };
    const struct {
        const char* name;
        Holder holder;
        bool duringTheQuestion;
        QStringList told;
    } cases[] = {
        {"a connection of this program", Holder::OwnConnection, false, {question, inUse}},
        {"another program's connection", Holder::OtherProgramsConnection, false, {inUse}},
        {"another program with the file open", Holder::OtherProgramHoldingTheFile, false, {inUse}},
        {"another program's connection, opened while the question is up",
         Holder::OtherProgramsConnection,
         true,
         {question, inUse}},
        {"another program that opens the file while the question is up",
         Holder::OtherProgramHoldingTheFile,
         true,
         {question, inUse}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::shared_ptr<db::Connection> own;
        std::optional<testsupport::OtherProgram> other;
        const auto comeIn = [&] {
            if (c.holder == Holder::OwnConnection) {
                own = db::Connection::open(db, testsupport::kKey);
            } else {
                other.emplace(c.holder == Holder::OtherProgramsConnection
                                  ? testsupport::OtherProgram::connected(db, testsupport::kKey)
                                  : testsupport::OtherProgram::holding(db));
                ASSERT_TRUE(other->started());
            }
        };
        dialogs.dialogs.onMessage = nullptr;
        if (c.duringTheQuestion)
            dialogs.dialogs.onMessage = [&](const platform::MessageRequest& m) {
                if (m.text == question) comeIn();
            };
        else
            comeIn();
        dialogs.dialogs.messages.clear();
        dialogs.dialogs.messageAnswers = {platform::MsgResult::Ok};
        testsupport::StderrCapture err;
        EXPECT_EQ(core::compactMainDatabase(places(), core::shared(), core::windows::tellFailure),
                  core::CompactionOutcome::Refused);
        EXPECT_EQ(dialogs.dialogs.texts(), c.told);
        EXPECT_EQ(err.stationLines(), QStringList{QStringLiteral("orva: ") + inUse});
        EXPECT_EQ(contents(db), old);
        EXPECT_FALSE(QFileInfo::exists(copyPath()));
        EXPECT_FALSE(QFileInfo::exists(backupPath()));
        EXPECT_TRUE(s.data.RsTestData && s.data.RsTestData->isOpen());
        // The other connection still works on the same, untouched file.
        if (own) {
            EXPECT_EQ(own->scalar(QStringLiteral("select count(*) from TestData")).toInt(), 10);
        }
    }
}

// The keeper is asked before the file is held, and may leave the question on
// screen for a long time: other programs write meanwhile without waiting, and
// what they wrote is in the compacted file (and in the backup of the old one).
TEST_F(Compaction, TheFileIsFreeWhileTheQuestionWaitsAndWhatIsWrittenMeanwhileIsKept) {
    fillAndThin();
    const QString db = station.databasePath();
    QString writerError = QStringLiteral("not run");
    dialogs.dialogs.onMessage = [&](const platform::MessageRequest& r) {
        if (r.text != QStringLiteral("是否备份数据库")) return;
        try {
            auto other = db::Connection::open(db, testsupport::kKey, false, 200);
            other->exec(QStringLiteral("insert into TestData (HouseNo, TestDate) values (1, ?)"),
                        {QStringLiteral("2024-02-01 00:00:00")});
            writerError.clear();
        } catch (const db::DbError& e) {
            writerError = e.message();
        }
    };
    dialogs.dialogs.messageAnswers = {platform::MsgResult::Ok};
    EXPECT_EQ(core::compactMainDatabase(places(), core::shared(), core::windows::tellFailure),
              core::CompactionOutcome::Compacted)
        << dialogs.dialogs.texts().join('|').toStdString();
    EXPECT_EQ(writerError, QString());
    EXPECT_EQ(dialogs.dialogs.texts(),
              (QStringList{QStringLiteral("是否备份数据库"), QStringLiteral("压缩完毕")}));
    for (const QString& file : {db, backupPath()}) {
        SCOPED_TRACE(file.toStdString());
        auto check = db::Connection::open(file, testsupport::kKey);
        EXPECT_EQ(check->scalar(QStringLiteral("PRAGMA integrity_check")).toString(), "ok");
        EXPECT_EQ(check->scalar(QStringLiteral("select count(*) from TestData")).toInt(), 11);
        EXPECT_EQ(check
                      ->scalar(QStringLiteral("select count(*) from TestData where TestDate = ?"),
                               {QStringLiteral("2024-02-01 00:00:00")})
                      .toInt(),
                  1);
    }
    EXPECT_EQ(db::journalMode(*db::Connection::open(db, testsupport::kKey)), "delete");
}

// The disk fills up while the compacted copy is written beside the database,
// or while the old file is copied into the backup folder (each time a small
// file system of its own): the keeper is told so in the words a round uses,
// and that the database was not changed; it stays as it was and nothing is
// left beside it or in the backup folder.
TEST_F(Compaction, AFullDiskIsToldInTheKeepersWordsAndTheFileStays) {
    testsupport::Storehouse h;
    h.name = QStringLiteral("一号仓");
    station.addStorehouse(h);
    station.conn().exec(QStringLiteral("create table Filler (x)"));
    for (int i = 0; i < 300; ++i)
        station.conn().exec(QStringLiteral("insert into Filler values (randomblob(4000))"));
    station.release();
    const QByteArray file = contents(station.databasePath());
    const struct {
        const char* name;
        bool backupFull;  // else the station's own folder is full
        platform::MsgResult answer;
    } cases[] = {
        {"the compacted copy", false, platform::MsgResult::Cancel},
        {"the backup of the old file", true, platform::MsgResult::Ok},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder, backup;
        const QByteArray mountPoint =
            QFile::encodeName(c.backupFull ? backup.path() : folder.path());
        // Room for the compacted copy beside the file, or for half the file.
        const QByteArray options =
            "size=" + QByteArray::number(c.backupFull ? file.size() / 2 : file.size() * 3 / 2);

        const int status = testsupport::exitStatusOfChild([&] {
            if (!testsupport::ownMountNamespace() || !testsupport::mountTmpfs(mountPoint, options))
                return testsupport::kCannotSetUp;
            const QString db = QDir(folder.path()).filePath(QStringLiteral("GrainInfor.mdb"));
            {
                QFile f(db);
                if (!f.open(QIODevice::WriteOnly) || f.write(file) != file.size()) _exit(10);
            }
            dialogs.dialogs.messageAnswers = {c.answer};
            testsupport::StderrCapture err;
            const auto outcome =
                core::compactMainDatabase({folder.path(), testsupport::kKey, backup.path()},
                                          core::shared(), core::windows::tellFailure);
            const QStringList lines = err.stationLines();
            const QStringList texts = dialogs.dialogs.texts();
            std::fprintf(stderr, "%s\n", texts.join(QStringLiteral(" | ")).toUtf8().constData());
            if (outcome != core::CompactionOutcome::Failed) _exit(11);
            if (texts.size() != 2 || !texts[1].startsWith(db::kDiskFullText) ||
                !texts[1].contains(QStringLiteral("数据库文件没有改动")) ||
                texts[1].contains(QStringLiteral("sqlcipher")) ||
                texts[1].contains(QStringLiteral("full")))
                _exit(12);
            // The same text on standard error, one line, as every refusal is.
            if (lines != QStringList{QStringLiteral("orva: ") + platform::oneLine(texts[1])})
                _exit(15);
            core::CloseDatabase(core::shared().data);
            if (contents(db) != file) _exit(13);
            if (QDir(folder.path()).entryList(QDir::Files | QDir::Hidden) !=
                    QStringList{"GrainInfor.mdb"} ||
                !QDir(backup.path()).entryList(QDir::Files | QDir::Hidden).isEmpty())
                _exit(14);
            return 0;
        });
        if (status == testsupport::kCannotSetUp)
            GTEST_SKIP() << "no mount namespace for a small file system";
        EXPECT_EQ(status, 0) << "11: not a failure, 12: not the keeper's words, "
                                "13: the file changed, 14: left files, 15: no line on stderr";
    }
}

TEST_F(Compaction, ALogLeftBesideTheDatabaseIsFoldedInNotLost) {
    fillAndThin();
    core::CloseDatabase(s.data);
    // A writer of an earlier version, which kept the file in write-ahead mode
    // and never checkpoints, killed before closing, leaves its committed rows
    // in the log only.
    {
        auto writer = db::Connection::open(station.databasePath(), testsupport::kKey);
        writer->exec(QStringLiteral("PRAGMA journal_mode = WAL"));
        writer->exec(QStringLiteral("PRAGMA wal_autocheckpoint = 0"));
        writer->exec(QStringLiteral("insert into TestData (HouseNo, TestDate) values (1, ?)"),
                     {QStringLiteral("2024-03-01 00:00:00")});
        const QString log = station.databasePath() + QStringLiteral("-wal");
        ASSERT_GT(QFileInfo(log).size(), 0);
        // The files as they are now, before the close folds the log in.
        const QString file = station.databasePath();
        ASSERT_TRUE(QFile::copy(log, log + QStringLiteral(".kept")));
        ASSERT_TRUE(QFile::copy(file, file + QStringLiteral(".kept")));
        writer.reset();
        for (const QString& p : {file, log}) {
            QFile::remove(p);
            ASSERT_TRUE(QFile::rename(p + QStringLiteral(".kept"), p));
        }
    }
    station.open(s);
    dialogs.dialogs.messageAnswers = {platform::MsgResult::Ok};
    EXPECT_EQ(core::compactMainDatabase(places(), core::shared(), core::windows::tellFailure),
              core::CompactionOutcome::Compacted);
    auto check = db::Connection::open(station.databasePath(), testsupport::kKey);
    EXPECT_EQ(check->scalar(QStringLiteral("select count(*) from TestData")).toInt(), 11);
    check.reset();
    // The backup is a whole database on its own: no log is needed beside it.
    for (const QString& c : db::companionFiles(backupPath()))
        EXPECT_FALSE(QFileInfo::exists(c)) << c.toStdString();
    auto backup = db::Connection::open(backupPath(), testsupport::kKey);
    EXPECT_EQ(backup->scalar(QStringLiteral("select count(*) from TestData")).toInt(), 11);
}

// A journal whose header is all zeros (a writer killed before its first
// journal sync: the magic number is written only at that sync) is no hot
// journal to SQLite: no open plays it back or takes it away, so the start
// leaves it. While another program has it open (a copy into the folder under
// way) it stays and the compaction refuses, naming it; once nobody has it,
// the compaction's hold takes it away and compacts.
TEST_F(Compaction, AJournalWithAZeroHeaderLeftByAKilledWriter) {
    fillAndThin();
    core::CloseDatabase(s.data);
    const QString db = station.databasePath();
    const QString journal = db + QStringLiteral("-journal");
    QByteArray left(512, '\0');
    left += contents(db).left(4096 + 8);
    {
        QFile f(journal);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::NewOnly));
        f.write(left);
    }
    station.openAtStart(s, backupFolder);
    ASSERT_TRUE(QFileInfo::exists(journal));
    const QString rows = rowsOf(db);
    const qint64 before = QFileInfo(db).size();
    {
        auto copier = testsupport::OtherProgram::holding(journal);
        ASSERT_TRUE(copier.started());
        dialogs.dialogs.messageAnswers = {platform::MsgResult::Cancel};
        EXPECT_EQ(core::compactMainDatabase(places(), core::shared(), core::windows::tellFailure),
                  core::CompactionOutcome::Failed);
        EXPECT_TRUE(dialogs.dialogs.texts().join('|').contains(journal))
            << dialogs.dialogs.texts().join('|').toStdString();
        EXPECT_EQ(contents(journal), left);
        EXPECT_EQ(QFileInfo(db).size(), before);
        EXPECT_EQ(rowsOf(db), rows);
    }
    dialogs.dialogs.messages.clear();
    dialogs.dialogs.messageAnswers = {platform::MsgResult::Cancel};
    EXPECT_EQ(core::compactMainDatabase(places(), core::shared(), core::windows::tellFailure),
              core::CompactionOutcome::Compacted)
        << dialogs.dialogs.texts().join('|').toStdString();
    EXPECT_FALSE(QFileInfo::exists(journal));
    expectCompactedAndOpen(before);
    core::CloseDatabase(s.data);
    EXPECT_EQ(rowsOf(db), rows);
}

TEST_F(Compaction, TheProgramsOwnReportConnectionDoesNotStopIt) {
    fillAndThin();
    auto reportConn = core::reportConnectionFor(s, testsupport::kKey);
    const qint64 before = QFileInfo(station.databasePath()).size();
    dialogs.dialogs.messageAnswers = {platform::MsgResult::Cancel};
    EXPECT_EQ(core::compactMainDatabase(places(), core::shared(), core::windows::tellFailure),
              core::CompactionOutcome::Compacted);
    EXPECT_FALSE(reportConn->isOpen());
    expectCompactedAndOpen(before);
}

// The session is open again before the failure is told, and nothing of the
// compaction is left to take its locks away: a round storing underneath the
// box holds the file until its transaction ends, past the compaction's end.
// The backup fails before the old file is read (its folder cannot be made)
// or after (a folder has the backup's name).
TEST_F(Compaction, AFailureLeavesTheDatabaseUntouchedAndOpen) {
    const struct {
        const char* name;
        bool folderMade;  // the backup folder is there; a folder has the backup's name
        QString says;
    } rows[] = {
        {"no backup folder", false, QStringLiteral("不能创建备份目录")},
        {"the backup's name taken", true, QStringLiteral("不能备份数据库到")},
    };
    fillAndThin();
    const QString db = station.databasePath();
    const QString old = rowsOf(db);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(QDir(backupFolder).removeRecursively());
        QFile::remove(backupFolder);
        if (row.folderMade) {
            ASSERT_TRUE(QDir().mkpath(backupPath()));
            QFile inside(QDir(backupPath()).filePath(QStringLiteral("x")));
            ASSERT_TRUE(inside.open(QIODevice::WriteOnly));
        } else {
            QFile blocker(backupFolder);
            ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
        }
        dialogs.dialogs.messages.clear();
        dialogs.dialogs.messageAnswers = {platform::MsgResult::Ok};
        dialogs.dialogs.onMessage = [&](const platform::MessageRequest&) {
            if (dialogs.dialogs.messages.size() == 2 && s.data.MainDataEnv)
                s.data.MainDataEnv->conn->exec(QStringLiteral("BEGIN IMMEDIATE"));
        };
        EXPECT_EQ(core::compactMainDatabase(places(), core::shared(), core::windows::tellFailure),
                  core::CompactionOutcome::Failed);
        dialogs.dialogs.onMessage = nullptr;
        ASSERT_EQ(dialogs.dialogs.messages.size(), 2u);
        EXPECT_TRUE(dialogs.dialogs.messages[1].text.contains(row.says))
            << dialogs.dialogs.messages[1].text.toStdString();
        ASSERT_TRUE(s.data.RsTestData && s.data.RsTestData->isOpen());
        ASSERT_EQ(sqlite3_get_autocommit(s.data.MainDataEnv->conn->handle()), 0);
        // Looked at as another program would (a forked one inherits SQLite's
        // own idea of this process's locks); closed only once they are let go.
        const int probe = ::open(QFile::encodeName(db).constData(), O_RDONLY | O_CLOEXEC);
        ASSERT_GE(probe, 0);
        EXPECT_EQ(db::heldLock(probe), db::HeldLock::Reserved)
            << "another program could write while the station's transaction is open";
        s.data.MainDataEnv->conn->rollback();
        ::close(probe);
        EXPECT_EQ(rowsOf(db), old);
        EXPECT_FALSE(QFileInfo::exists(copyPath()));
        EXPECT_FALSE(QFileInfo::exists(core::backupPartOf(backupFolder)));
    }
}

// A session that cannot open again (a table the station needs is gone from
// the file) is told after the compaction's own box, however the compaction
// ended; the keeper is never left with a closed session and no word.
TEST_F(Compaction, ASessionThatCannotOpenAgainIsTold) {
    const QString inUse = QStringLiteral("数据库正被其他连接使用，请关闭后再压缩！");
    const struct {
        const char* name;
        core::CompactionOutcome outcome;
        QString told;  // the compaction's own box, after the question
    } rows[] = {
        {"compacted", core::CompactionOutcome::Compacted, QStringLiteral("压缩完毕")},
        {"failed", core::CompactionOutcome::Failed, QStringLiteral("备份目录")},
        {"refused", core::CompactionOutcome::Refused, inUse},
    };
    fillAndThin();
    const QString db = station.databasePath();
    const QString missing = db::failureText(db::DbError(
        db::ErrorKind::TableMissing,
        db::messageOf(db::ErrorKind::TableMissing, QString(), QStringLiteral("XingZhi")), db));
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        station.openAtStart(s, backupFolder);
        db::Connection::open(db, testsupport::kKey)
            ->exec(QStringLiteral("DROP TABLE IF EXISTS XingZhi"));
        if (row.outcome == core::CompactionOutcome::Failed) {
            ASSERT_TRUE(QDir(backupFolder).removeRecursively());
            QFile blocker(backupFolder);
            ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
        }
        std::shared_ptr<db::Connection> window;
        if (row.outcome == core::CompactionOutcome::Refused)
            window = db::Connection::open(db, testsupport::kKey);
        dialogs.dialogs.messages.clear();
        dialogs.dialogs.messageAnswers = {platform::MsgResult::Ok};
        testsupport::StderrCapture err;
        EXPECT_EQ(core::compactMainDatabase(places(), core::shared(), core::windows::tellFailure),
                  row.outcome);
        const QStringList texts = dialogs.dialogs.texts();
        ASSERT_EQ(texts.size(), 3) << texts.join(" | ").toStdString();
        EXPECT_TRUE(texts[1].contains(row.told)) << texts[1].toStdString();
        EXPECT_EQ(texts[2], missing);
        EXPECT_EQ(err.stationLines().last(), QStringLiteral("orva: ") + platform::oneLine(missing));
        EXPECT_FALSE(s.data.RsTestData);
        window.reset();
        QFile::remove(backupFolder);
        // The table back, as it was delivered, for the next row's start.
        auto c = db::Connection::open(db, testsupport::kKey);
        c->exec(core::createTableSql(*core::tableDef(QStringLiteral("XingZhi"))));
    }
}

// A page of the database does not read back: the keeper is told the file is
// damaged, in the words every window uses for a damaged page, not the
// export's "SQL logic error"; the file stays as it was and nothing is left
// behind.
TEST_F(Compaction, ADamagedFileIsToldSoAndLeftAsItWas) {
    fillAndThin();
    const QString db = station.databasePath();
    testsupport::damageTablePage(db, QStringLiteral("TestData"));
    const QByteArray damaged = contents(db);
    dialogs.dialogs.messageAnswers = {platform::MsgResult::Cancel};
    EXPECT_EQ(core::compactMainDatabase(places(), core::shared(), core::windows::tellFailure),
              core::CompactionOutcome::Failed);
    // Told once, after the question, in the words for a damaged file.
    EXPECT_EQ(dialogs.dialogs.texts(),
              (QStringList{QStringLiteral("是否备份数据库"),
                           db::failureText(db::DbError(db::ErrorKind::Damaged, QString(), db))}));
    core::CloseDatabase(s.data);
    // Nothing is written to a damaged file: byte for byte what it was.
    EXPECT_TRUE(contents(db) == damaged);
    EXPECT_FALSE(QFileInfo::exists(copyPath()));
    EXPECT_FALSE(QFileInfo::exists(backupPath()));
}

}  // namespace
