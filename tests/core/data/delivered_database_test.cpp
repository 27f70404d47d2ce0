/*
 * Tests for building the station's delivered database and the two companion backup files. Each
 * fixture test first creates an encrypted database with key "5807" and cheap password seeds, then
 * opens it to check its tables, single rows, settings defaults, lookup lists and hashed passwords.
 * Other tests cover the refusal to overwrite an existing file, a symlink at the target name, seeds
 * read from Settings overrides with a default, and the plain month and configuration files.
 */
#include <gtest/gtest.h>

#include <functional>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "core/data/delivered_rows.h"
#include "core/data/schema.h"
#include "platform/db/connection.h"
#include "platform/security/password_hash.h"
#include "platform/settings.h"

using platform::security::verifyPassword;

namespace {

// The five seeds go, in order, to the Pass columns cfbd, fxqsz, jcsz, sjsc and fjcsh, as the
// password test compares them by index; 1000 iterations keep the hashing quick.
core::DeliveredOptions quickOptions() {
    core::DeliveredOptions o;
    o.passwords = {"4711", "abcd", "jc99", "del0", "init"};
    o.passwords.iterations = 1000;
    return o;
}

class DeliveredDatabase : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath("GrainInfor.mdb");
        core::createDeliveredDatabase(path, "5807", quickOptions());
        conn = db::Connection::open(path, "5807");
    }
    QTemporaryDir dir;
    QString path;
    std::shared_ptr<db::Connection> conn;
};

}  // namespace

TEST_F(DeliveredDatabase, HasEveryTableAndTheSingleRows) {
    for (const core::TableDef& t : core::mainTables())
        EXPECT_TRUE(conn->hasTable(t.name)) << t.name;
    // Each of these five tables must hold exactly one row.
    for (const char* t : {"StoreName", "WeaTherB", "Pass", "Version", "CanShuA"})
        EXPECT_EQ(conn->scalar(QString("SELECT COUNT(*) FROM %1").arg(t)).toInt(), 1) << t;
    // A new depot has no storehouse and no measurement.
    for (const char* t : {"BuildInfor", "StoreHouse", "TestData", "CanShuB"})
        EXPECT_EQ(conn->scalar(QString("SELECT COUNT(*) FROM %1").arg(t)).toInt(), 0) << t;
    // The database is built under a ".new" name and renamed, so no build file may remain.
    EXPECT_FALSE(QFile::exists(path + ".new")) << "the build file must be renamed into place";
}

TEST_F(DeliveredDatabase, VersionIsOnePointNineAtSinglePrecision) {
    const QVariant v = conn->scalar("SELECT Version FROM Version");
    // Both sides are narrowed to float, so a value held at single precision, which as a double is
    // not exactly 1.9, still matches.
    EXPECT_EQ(float(v.toDouble()), 1.9f);
}

TEST_F(DeliveredDatabase, WeatherTextsInIndexOrder) {
    const auto rows = conn->query("SELECT * FROM WeaTherB");
    ASSERT_EQ(rows.size(), 1);
    const QStringList want = {"晴", "多云", "阴", "小雨", "大雨", "雪"};
    ASSERT_EQ(rows[0].size(), 6);
    // The six texts are read by column position, so column order matters as much as content.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(rows[0][i].toString(), want[i]) << i;
}

TEST_F(DeliveredDatabase, PasswordsAreSaltedDigestsOfTheSeeds) {
    const auto rows = conn->query("SELECT cfbd, fxqsz, jcsz, sjsc, fjcsh FROM Pass");
    ASSERT_EQ(rows.size(), 1);
    const QStringList seeds = {"4711", "abcd", "jc99", "del0", "init"};
    for (int i = 0; i < 5; ++i) {
        const QByteArray stored = rows[0][i].toByteArray();
        EXPECT_TRUE(stored.startsWith("pbkdf2-sha256$")) << i;
        EXPECT_FALSE(stored.contains(seeds[i].toUtf8())) << "clear text in column " << i;
        EXPECT_TRUE(verifyPassword(seeds[i], stored)) << i;
        // Each column answers only its own password.
        EXPECT_FALSE(verifyPassword(seeds[(i + 1) % 5], stored)) << i;
        EXPECT_FALSE(verifyPassword("1234", stored)) << i;
    }
}

TEST_F(DeliveredDatabase, SettingsRowHasEveryColumnFilled) {
    QStringList names;
    // The column names are collected only to name a failing column in the message.
    const auto rows = conn->query("SELECT * FROM CanShuA", {}, &names);
    ASSERT_EQ(rows.size(), 1);
    ASSERT_EQ(rows[0].size(), 27);
    for (int i = 0; i < rows[0].size(); ++i)
        EXPECT_FALSE(rows[0][i].isNull()) << names.value(i).toStdString();
    const auto r = conn->query(
        "SELECT Comm, WaitTime, UnitType, OutSensorPos, DepotName, AlarmMargin, CurveInvalid, "
        "HighPoint, LowPoint, ScheduleTime, wireless FROM CanShuA")[0];
    EXPECT_EQ(r[0].toInt(), 1);
    // WaitTime need only fall between 4 and 50.
    EXPECT_GE(r[1].toInt(), 4);
    EXPECT_LE(r[1].toInt(), 50);
    EXPECT_EQ(r[2].toInt(), 512);
    EXPECT_EQ(r[3].toInt(), 1);
    EXPECT_EQ(r[4].toString(), "示范粮库");
    EXPECT_EQ(float(r[5].toDouble()), 10.f);
    EXPECT_EQ(float(r[6].toDouble()), 16.f);
    EXPECT_EQ(r[7].toInt(), 24);
    EXPECT_EQ(r[8].toInt(), 16);
    EXPECT_EQ(r[9].toString(), "10:00");
    EXPECT_FALSE(r[10].toBool());
    // The depot name is the same in both places that carry it.
    EXPECT_EQ(conn->scalar("SELECT StoreName FROM StoreName").toString(), "示范粮库");
}

TEST_F(DeliveredDatabase, LookupListsHoldTheDefaultsOtherFormsUse) {
    EXPECT_EQ(
        conn->scalar("SELECT CodeName FROM TypeCode WHERE CodeNo = ?", {"F01010110"}).toString(),
        "平房仓");
    EXPECT_EQ(
        conn->scalar("SELECT CodeName FROM GrainCode WHERE CodeNo = ?", {"E11010000"}).toString(),
        "小麦类");
    EXPECT_EQ(conn->scalar("SELECT COUNT(*) FROM BaoGuanFangShi WHERE ModeName = ?", {"库内散积"})
                  .toInt(),
              1);
    EXPECT_EQ(conn->scalar("SELECT COUNT(*) FROM XingZhi WHERE KindName = ?", {"国家专储"}).toInt(),
              1);
    // Each lookup list needs at least four entries, not just the defaults checked above.
    for (const char* t : {"TypeCode", "GrainCode", "BaoGuanFangShi", "XingZhi"})
        EXPECT_GE(conn->scalar(QString("SELECT COUNT(*) FROM %1").arg(t)).toInt(), 4) << t;
}

TEST_F(DeliveredDatabase, EncryptedAndNeverOverwritten) {
    // The test's connection is closed before the file is reopened with no key and with a wrong
    // one.
    conn->close();
    // Without the key, or with another, nothing can be read.
    EXPECT_THROW(
        {
            auto plain = db::Connection::open(path, QString());
            plain->scalar("SELECT COUNT(*) FROM Version");
        },
        db::DbError);
    EXPECT_THROW(
        {
            auto wrong = db::Connection::open(path, "0000");
            wrong->scalar("SELECT COUNT(*) FROM Version");
        },
        db::DbError);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray head = f.read(16);
    // An unencrypted SQLite file starts with these 16 header bytes; any difference shows the file
    // is not plain.
    EXPECT_NE(head, QByteArray("SQLite format 3\0", 16));
    f.close();

    // The whole file is read before the second build so a byte-for-byte comparison can prove it
    // was left untouched.
    const QByteArray before = [&] {
        QFile g(path);
        g.open(QIODevice::ReadOnly);
        return g.readAll();
    }();
    EXPECT_THROW(core::createDeliveredDatabase(path, "5807", quickOptions()), db::DbError);
    QFile g(path);
    ASSERT_TRUE(g.open(QIODevice::ReadOnly));
    EXPECT_EQ(g.readAll(), before);
}

// A link to nothing at the name is a name taken all the same: written
// through, it would put a new database where the keeper's may lie on a disk
// not mounted now. Refused, the link left as it was and nothing made where
// it points.
TEST(DeliveredFiles, ALinkToNothingAtTheNameIsRefusedAndLeft) {
    // Each builder gets a name for SCOPED_TRACE and a function taking the target path, so the
    // three file kinds run through one loop.
    const struct {
        const char* name;
        std::function<void(const QString&)> build;
    } builders[] = {
        {"the station's database",
         [](const QString& p) { core::createDeliveredDatabase(p, "5807", quickOptions()); }},
        {"the month backup work file", core::createMonthBackupFile},
        {"the configuration file", core::createConfigBackupFile},
    };
    for (const auto& b : builders) {
        SCOPED_TRACE(b.name);
        QTemporaryDir dir;
        const QString path = dir.filePath("GrainInfor.mdb");
        const QString gone = dir.filePath("unmounted.mdb");
        // The link at the target name points to a file that does not exist.
        ASSERT_TRUE(QFile::link(gone, path));
        QString told;
        try {
            b.build(path);
        } catch (const db::DbError& e) {
            told = e.message();
        }
        // The message must start with the fixed "file already exists, will not overwrite" text.
        EXPECT_TRUE(told.startsWith(QStringLiteral("文件已存在，不会覆盖：")))
            << told.toStdString();
        // The link must still point where it did, its target must still be absent, and the folder
        // must hold nothing but the link, so no temporary file is left.
        EXPECT_EQ(QFileInfo(path).symLinkTarget().toStdString(), gone.toStdString());
        EXPECT_FALSE(QFileInfo::exists(gone));
        EXPECT_EQ(
            QDir(dir.path())
                .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System),
            QStringList{QStringLiteral("GrainInfor.mdb")});
    }
}

TEST(DeliveredSeeds, ComeFromTheSettingsWithADefault) {
    auto& s = platform::Settings::instance();
    // Overrides are cleared before and after, so none leak into or out of this test.
    s.clearOverrides();
    s.setOverride("passwords/jcsz", "7777");
    const core::PasswordSeeds p = core::passwordSeedsFromSettings();
    s.clearOverrides();
    EXPECT_EQ(p.jcsz, "7777");
    // Every seed without an override falls back to kDefaultPassword.
    for (const QString& v : {p.cfbd, p.fxqsz, p.sjsc, p.fjcsh})
        EXPECT_EQ(v, core::kDefaultPassword);
}

TEST(CompanionFiles, PlainWithTheirTables) {
    QTemporaryDir dir;
    const QString month = dir.filePath("cwsj.mdb"), config = dir.filePath("CwPz.mdb");
    core::createMonthBackupFile(month);
    core::createConfigBackupFile(config);
    // The companion files open with an empty key, so they are plain files.
    auto m = db::Connection::open(month, QString());
    // The month file's TestData must have exactly 11 columns.
    EXPECT_EQ(m->columnsOf("TestData").size(), 11);
    auto c = db::Connection::open(config, QString());
    for (const char* t : {"BuildInfor", "BuildType", "StoreHouse", "StoreName", "CanShuA",
                          "CanShuB", "WenSWz", "ZZjyTable"})
        EXPECT_TRUE(c->hasTable(t)) << t;
    // A second build over an existing companion file is refused, as for the main database.
    EXPECT_THROW(core::createMonthBackupFile(month), db::DbError);
}
