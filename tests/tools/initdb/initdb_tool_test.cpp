#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "core/data/delivered_rows.h"
#include "platform/db/connection.h"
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
    const QString ini = tmp.filePath("orva.ini");
    {
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[database]\nkey=s3cret\n[passwords]\njcsz=meas\n");
    }
    const QString path = tmp.filePath("GrainInfor.mdb");
    ASSERT_EQ(runInitDb({"--settings", ini, path}), 0);
    auto c = db::Connection::open(path, "s3cret");
    EXPECT_EQ(float(c->scalar("SELECT Version FROM Version").toDouble()), 1.9f);
    const auto pass = c->query("SELECT cfbd, jcsz FROM Pass")[0];
    EXPECT_TRUE(platform::security::verifyPassword(core::kDefaultPassword, pass[0].toByteArray()));
    EXPECT_TRUE(platform::security::verifyPassword("meas", pass[1].toByteArray()));
    c->close();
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

TEST(InitDbTool, BadArgumentsAndUnwritablePlaces) {
    EXPECT_EQ(runInitDb({}), 2);
    EXPECT_EQ(runInitDb({"a", "b"}), 2);
    QTemporaryDir tmp;
    EXPECT_EQ(runInitDb({"--settings", tmp.filePath("none.ini"), tmp.filePath("x.mdb")}), 2);
    // A folder where the file should go cannot be written.
    EXPECT_EQ(runInitDb({"/proc/orva/GrainInfor.mdb"}), 1);
    EXPECT_FALSE(QFile::exists(tmp.filePath("x.mdb")));
}
