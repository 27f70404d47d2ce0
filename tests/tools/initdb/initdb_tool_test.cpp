#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include "tests/support/test_files.h"

#include "core/data/delivered_rows.h"
#include "platform/db/connection.h"
#include "platform/db/database_files.h"
#include "platform/security/password_hash.h"

namespace {

int runInitDb(const QStringList& args, QString* err = nullptr) {
    QProcess p;
    p.start(QStringLiteral(ORVA_BINARY_DIR "/bin/orva-initdb"), args);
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
    EXPECT_TRUE(err.contains("already exists")) << err.toStdString();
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
