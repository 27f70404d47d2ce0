#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <optional>

#include "tests/support/keepers_words.h"
#include "tests/support/mount_namespace.h"
#include "tests/support/program_for_nobody.h"
#include "tests/support/test_files.h"

#include "core/data/delivered_rows.h"
#include "platform/db/connection.h"
#include "platform/db/database_files.h"
#include "platform/security/password_hash.h"

namespace {

int runInitDb(const QStringList& args, QString* err = nullptr,
              const testsupport::ProgramForNobody* nobody = nullptr) {
    QProcess p;
    if (nobody) nobody->prepare(p);
    p.start(nobody ? nobody->program() : QStringLiteral(ORVA_BINARY_DIR "/bin/orva-initdb"), args);
    if (!p.waitForFinished(120000)) return -1;
    if (err) *err = QString::fromUtf8(p.readAllStandardError());
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

}  // namespace

TEST(InitDbTool, WritesTheKeyedDatabaseOnceAndNeverOverwrites) {
    QTemporaryDir tmp;
    const QString ini =
        testsupport::writeFile(tmp, "orva.ini", "[database]\nkey=s3cret\n[passwords]\njcsz=meas\n");
    ASSERT_FALSE(ini.isEmpty());
    const QString path = tmp.filePath("GrainInfor.mdb");
    ASSERT_EQ(runInitDb({"--settings", ini, path}), 0);
    auto c = db::Connection::open(path, "s3cret");
    EXPECT_EQ(float(c->scalar("SELECT Version FROM Version").toDouble()), 1.9f);
    const auto pass = c->query("SELECT cfbd, jcsz FROM Pass")[0];
    EXPECT_TRUE(platform::security::verifyPassword(core::kDefaultPassword, pass[0].toByteArray()));
    EXPECT_TRUE(platform::security::verifyPassword("meas", pass[1].toByteArray()));
    EXPECT_EQ(db::journalMode(*c), "delete");
    c->close();
    for (const QString& companion : db::companionFiles(path))
        EXPECT_FALSE(QFileInfo::exists(companion)) << companion.toStdString();
    // The plain companion files lie beside it.
    EXPECT_TRUE(db::Connection::open(tmp.filePath("cwsj.mdb"), QString())->hasTable("TestData"));
    EXPECT_TRUE(db::Connection::open(tmp.filePath("CwPz.mdb"), QString())->hasTable("WenSWz"));

    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray before = f.readAll();
    f.close();
    QString err;
    EXPECT_EQ(runInitDb({"--settings", ini, path}, &err), 3);
    EXPECT_TRUE(err.startsWith("orva-initdb: ") && err.contains(path)) << err.toStdString();
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
}

TEST(InitDbTool, LeavesTheLogOfADeletedDatabaseAlone) {
    QTemporaryDir tmp;
    const QString ini = testsupport::writeFile(tmp, "orva.ini", "[database]\nkey=s3cret\n");
    ASSERT_FALSE(ini.isEmpty());
    const QString path = tmp.filePath("GrainInfor.mdb");
    ASSERT_EQ(runInitDb({"--settings", ini, path}), 0);
    {
        // The log of a file an earlier version kept in write-ahead mode.
        auto c = db::Connection::open(path, "s3cret");
        c->exec("PRAGMA journal_mode = WAL");
        c->exec("PRAGMA wal_autocheckpoint = 0");
        c->exec("UPDATE Version SET Version = 2.0");
        // The file goes while its log still holds a commit.
        ASSERT_TRUE(QFile::copy(path + "-wal", tmp.filePath("log")));
    }
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QFile::rename(tmp.filePath("log"), path + "-wal"));
    const qint64 logSize = QFileInfo(path + "-wal").size();

    QString err;
    EXPECT_EQ(runInitDb({"--settings", ini, path}, &err), 3);
    EXPECT_TRUE(err.contains("GrainInfor.mdb-wal")) << err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_EQ(QFileInfo(path + "-wal").size(), logSize);
    EXPECT_THROW(core::createDeliveredDatabase(path, "s3cret", core::PasswordSeeds{}), db::DbError);
    EXPECT_FALSE(QFileInfo::exists(path));
}

TEST(InitDbTool, BadArgumentsAndUnwritablePlaces) {
    EXPECT_EQ(runInitDb({}), 2);
    EXPECT_EQ(runInitDb({"a", "b"}), 2);
    QTemporaryDir tmp;
    EXPECT_EQ(runInitDb({"--settings", tmp.filePath("none.ini"), tmp.filePath("x.mdb")}), 2);
    // A folder where the file should go cannot be written.
    EXPECT_EQ(runInitDb({"/proc/orva/GrainInfor.mdb"}), 1);
    EXPECT_FALSE(QFile::exists(tmp.filePath("x.mdb")));
}

// A write that fails (the disk full under the database, the configuration
// file beside it not to be made) names the file asked for, never the
// temporary one it is built as, and the cause the system gives, and leaves
// the folder as it was: what the run wrote (the folders it made for the
// file too) goes again, so a second run
// starts afresh rather than refusing a database without its companion files.
// Something that is no database under a companion's name (a folder, a link
// to one, an empty file, a file of other content, a link whose target is
// gone) is kept, and nothing is written beside it or through it.
TEST(InitDbTool, AFailedWriteNamesTheFileAndLeavesNothingBehind) {
    enum class Way { Folder, LinkToFolder, EmptyFile, OtherContent, LinkToNothing };
    const QString longName = QString(250, QLatin1Char('x')) + QStringLiteral(".mdb");
    const struct {
        const char* name;
        QByteArray tmpfs;                // a small file system over the folder
        bool readOnly = false;           // the folder on a read-only mount
        bool asNobody = false;           // run by a user who may not write the folder
        const char* inTheWay = nullptr;  // something of this name in the folder first
        Way way = Way::Folder;
        QString named = QStringLiteral("GrainInfor.mdb");  // the file the line names
        int status = 1;
        const char* cause = "";                               // the system's words the line gives
        QString database = QStringLiteral("GrainInfor.mdb");  // the file asked for
    } cases[] = {
        // Room for five entries: the folder, the database, the month file,
        // and the configuration file's private folder and file, not its journal.
        {"configuration file", "nr_inodes=5", false, false, nullptr, Way::Folder, "CwPz.mdb"},
        {"full disk", "size=16k"},
        // The folders it made for the file go with it.
        {"full disk, under folders it makes", "size=16k", false, false, nullptr, Way::Folder,
         "fresh/deeper/GrainInfor.mdb", 1, "", "fresh/deeper/GrainInfor.mdb"},
        {"read-only disk",
         {},
         true,
         false,
         nullptr,
         Way::Folder,
         "GrainInfor.mdb",
         1,
         "磁盘是只读的"},
        {"a folder this user may not write",
         {},
         false,
         true,
         nullptr,
         Way::Folder,
         "GrainInfor.mdb",
         1,
         "没有访问权限"},
        {"a name too long",
         {},
         false,
         false,
         nullptr,
         Way::Folder,
         longName,
         1,
         "文件名太长",
         longName},
        {"a folder under the configuration file's name",
         {},
         false,
         false,
         "CwPz.mdb",
         Way::Folder,
         "CwPz.mdb",
         3,
         "文件夹"},
        {"a link to a folder under the month file's name",
         {},
         false,
         false,
         "cwsj.mdb",
         Way::LinkToFolder,
         "cwsj.mdb",
         3,
         "文件夹"},
        {"an empty file under the configuration file's name",
         {},
         false,
         false,
         "cwpz.mdb",
         Way::EmptyFile,
         "cwpz.mdb",
         3,
         "空文件"},
        {"words under the configuration file's name",
         {},
         false,
         false,
         "CwPz.mdb",
         Way::OtherContent,
         "CwPz.mdb",
         3,
         "别的内容"},
        {"a link to nothing under the month file's name",
         {},
         false,
         false,
         "cwsj.mdb",
         Way::LinkToNothing,
         "cwsj.mdb",
         3,
         "不存在的文件的链接"},
        {"a link to nothing under the database's name",
         {},
         false,
         false,
         "GrainInfor.mdb",
         Way::LinkToNothing,
         "GrainInfor.mdb",
         3,
         "不存在的文件的链接"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir tmp;
        const QString ini = testsupport::writeFile(tmp, "orva.ini", "[database]\nkey=s3cret\n");
        const QString station = tmp.filePath("station");
        ASSERT_TRUE(QDir().mkpath(station));
        if (c.inTheWay) {
            const QString there = QDir(station).filePath(QString::fromLatin1(c.inTheWay));
            if (c.way == Way::Folder) {
                ASSERT_TRUE(QDir().mkpath(there));
            }
            if (c.way == Way::LinkToFolder) {
                ASSERT_TRUE(QDir().mkpath(tmp.filePath("elsewhere")));
                ASSERT_TRUE(QFile::link(tmp.filePath("elsewhere"), there));
            }
            if (c.way == Way::EmptyFile || c.way == Way::OtherContent) {
                QFile f(there);
                ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                if (c.way == Way::OtherContent) f.write("hello\n");
            }
            // Its target in a folder that is there: a write through the link
            // would make it.
            if (c.way == Way::LinkToNothing) {
                ASSERT_TRUE(QDir().mkpath(tmp.filePath("elsewhere")));
                ASSERT_TRUE(QFile::link(tmp.filePath("elsewhere/gone.mdb"), there));
            }
        }
        std::optional<testsupport::ProgramForNobody> nobody;
        if (c.asNobody) {
            if (::geteuid() != 0) {
                std::printf("[ SKIPPED  ] %s: not root, no other user to run it as\n", c.name);
                continue;
            }
            nobody.emplace(QStringLiteral(ORVA_BINARY_DIR "/bin/orva-initdb"));
            ASSERT_EQ(nobody->failed().join(' ').toStdString(), "");
            // That user reaches the settings and the folder, and may not write it.
            QFile::setPermissions(tmp.path(), QFile::Permissions(0x7755));
            QFile::setPermissions(ini, QFile::Permissions(0x6444));
        }
        const QString errFile = tmp.filePath("err.txt");
        const QString leftFile = tmp.filePath("left.txt");
        // The tool and the look at what it left run in a mount namespace of
        // their own, where the small file system is.
        const int status = testsupport::exitStatusOfChild([&] {
            if ((!c.tmpfs.isEmpty() || c.readOnly) && !testsupport::ownMountNamespace())
                return testsupport::kCannotSetUp;
            if (!c.tmpfs.isEmpty() && !testsupport::mountTmpfs(QFile::encodeName(station), c.tmpfs))
                return testsupport::kCannotSetUp;
            if (c.readOnly && !testsupport::mountReadOnly(QFile::encodeName(station)))
                return testsupport::kCannotSetUp;
            QString err;
            const int s = runInitDb({"--settings", ini, QDir(station).filePath(c.database)}, &err,
                                    nobody ? &*nobody : nullptr);
            QFile e(errFile), l(leftFile);
            if (!e.open(QIODevice::WriteOnly) || !l.open(QIODevice::WriteOnly)) return 100;
            e.write(err.toUtf8());
            l.write(QDir(station)
                        .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden |
                                   QDir::System)
                        .join('|')
                        .toUtf8());
            return s;
        });
        if (status == testsupport::kCannotSetUp) {
            std::printf("[ SKIPPED  ] %s: no mount namespace for it\n", c.name);
            continue;
        }
        EXPECT_EQ(status, c.status);
        QFile e(errFile), l(leftFile);
        ASSERT_TRUE(e.open(QIODevice::ReadOnly) && l.open(QIODevice::ReadOnly));
        const QString err = QString::fromUtf8(e.readAll());
        const QString target = QDir(station).filePath(c.named);
        EXPECT_TRUE(err.startsWith("orva-initdb: ") && err.contains(target)) << err.toStdString();
        EXPECT_TRUE(err.contains(QString::fromUtf8(c.cause))) << err.toStdString();
        for (const char* helper : {".new", ".orva-", "/proc/self/fd/"})
            EXPECT_FALSE(err.contains(helper)) << err.toStdString();
        EXPECT_EQ(err.count('\n'), 1) << err.toStdString();
        EXPECT_TRUE(testsupport::inKeepersWords(err.mid(13), {target})) << err.toStdString();
        EXPECT_EQ(QString::fromUtf8(l.readAll()),
                  QString::fromLatin1(c.inTheWay ? c.inTheWay : ""));
        EXPECT_FALSE(QFileInfo::exists(tmp.filePath("elsewhere/gone.mdb")));
        if (c.way == Way::OtherContent) {
            QFile kept(QDir(station).filePath(QString::fromLatin1(c.inTheWay)));
            ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
            EXPECT_EQ(kept.readAll(), QByteArray("hello\n"));
        }
    }
}

// The new station is written into a folder every user may write (mode 1777)
// by a keeper who is an ordinary user (nobody), where another user (root)
// put something at a name the tool once built its file under: a link to the
// keeper's live database, a link to a name of that user's choosing, a file
// of theirs, or a journal of theirs beside it. The tool builds the new file
// where nobody can foresee the name, so what the other user put there is
// never written through, removed or read: the keeper's database keeps its
// rows, nothing appears where the link points, and the new station is whole.
TEST(InitDbTool, WhatAnotherUserPutAtAHelperNameIsNeitherFollowedNorRemoved) {
    if (::geteuid() != 0) GTEST_SKIP() << "not root: no other user to run the tool as";
    enum class Planted { LinkToLiveDatabase, LinkToNothing, File };
    const struct {
        const char* name;
        Planted planted;
        const char* at;
    } cases[] = {
        {"a link to the keeper's live database", Planted::LinkToLiveDatabase, "st2.mdb.new"},
        {"a link to a name of the other user's choosing", Planted::LinkToNothing, "st2.mdb.new"},
        {"a file of the other user's", Planted::File, "st2.mdb.new"},
        {"a journal of the other user's", Planted::File, "st2.mdb.new-journal"},
        {"a link at the month file's helper name", Planted::LinkToLiveDatabase, "cwsj.mdb.new"},
    };
    testsupport::ProgramForNobody nobody(QStringLiteral(ORVA_BINARY_DIR "/bin/orva-initdb"));
    ASSERT_EQ(nobody.failed().join(' ').toStdString(), "");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir tmp;
        QFile::setPermissions(tmp.path(), QFile::Permissions(0x7755));
        const QString ini = testsupport::writeFile(tmp, "orva.ini", "[database]\nkey=s3cret\n");
        QFile::setPermissions(ini, QFile::Permissions(0x6444));
        // The keeper's live station, nobody's own.
        const QString keepers = tmp.filePath("keeper");
        const QString live = keepers + "/GrainInfor.mdb";
        ASSERT_TRUE(QDir().mkpath(keepers));
        core::PasswordSeeds quick;
        quick.iterations = 1000;
        core::createDeliveredDatabase(live, "s3cret", quick);
        for (const QString& f : {keepers, live})
            ASSERT_EQ(::chown(QFile::encodeName(f).constData(), 65534, 65534), 0);
        const QByteArray liveBytes = testsupport::fileBytes(live);
        // The shared folder, and the other user's own folder the link may lead to.
        const QString shared = tmp.filePath("shared");
        const QString chosen = tmp.filePath("theirs/chosen.mdb");
        ASSERT_TRUE(QDir().mkpath(shared) && QDir().mkpath(tmp.filePath("theirs")));
        ASSERT_EQ(::chmod(QFile::encodeName(shared).constData(), 01777), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(tmp.filePath("theirs")).constData(), 0777), 0);
        const QString planted = QDir(shared).filePath(QString::fromLatin1(c.at));
        switch (c.planted) {
            case Planted::LinkToLiveDatabase:
                ASSERT_TRUE(QFile::link(live, planted));
                break;
            case Planted::LinkToNothing:
                ASSERT_TRUE(QFile::link(chosen, planted));
                break;
            case Planted::File:
                ASSERT_TRUE(testsupport::writeBytes(planted, "the other user's own"));
                break;
        }
        const QStringList before = testsupport::treeOf(shared);

        const QString target = QDir(shared).filePath("st2.mdb");
        QString err;
        EXPECT_EQ(runInitDb({"--settings", ini, target}, &err, &nobody), 0) << err.toStdString();
        EXPECT_EQ(testsupport::fileBytes(live), liveBytes);
        EXPECT_FALSE(QFileInfo::exists(chosen));
        QStringList now = testsupport::treeOf(shared);
        now.removeIf([](const QString& entry) {
            return entry.startsWith("/st2.mdb ") || entry.startsWith("/cwsj.mdb ") ||
                   entry.startsWith("/CwPz.mdb ");
        });
        EXPECT_EQ(now, before) << "the other user's entry as it was, nothing else left";
        if (!QFileInfo::exists(target)) {
            ADD_FAILURE() << "no new station";
            continue;
        }
        auto made = db::Connection::open(target, "s3cret");
        EXPECT_EQ(made->scalar("SELECT COUNT(*) FROM CanShuA").toInt(), 1);
        EXPECT_EQ(made->scalar("PRAGMA integrity_check").toString(), "ok");
    }
}
