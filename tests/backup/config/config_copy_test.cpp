// Configuration backup and restore between a keyed station database and a
// plain configuration file.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "backup/config/config_copy.h"
#include "core/data/delivered_rows.h"
#include "core/data/schema.h"
#include "tests/support/station.h"

using namespace backup;

namespace {

struct Config : ::testing::Test {
    testsupport::Station station{testsupport::Station::kSchemaOnly};
    QString configPath;
    std::shared_ptr<db::Connection> config;

    void SetUp() override {
        station.addStorehouse({1, QStringLiteral("1号仓"), 1});
        station.addStorehouse({2, QStringLiteral("2号仓"), 2, 2, 2, 3, 1, 1});
        station.addSettingsRow();
        station.insert("BuildType", {{"HouseNo", 1}, {"FxqNo", 1}, {"FxqDs", 12}});
        station.insert("CanShuB", {{"FenJi", 1}, {"Param1", 100}, {"Param2", -4}});
        configPath = QDir(station.folder()).filePath("CwPz.mdb");
        core::createConfigBackupFile(configPath);
        config = db::Connection::open(configPath, QString());
    }
    db::Connection& main() { return station.conn(); }

    // Every row of the seven tables as stored, in table order.
    QList<QList<QVariant>> snapshot(db::Connection& c) {
        QList<QList<QVariant>> all;
        for (const QString& t : config::configOrder()) {
            all << QList<QVariant>{t};
            for (const db::Row& r : c.query("SELECT * FROM \"" + t + "\" ORDER BY rowid")) all << r;
        }
        return all;
    }
};

}  // namespace

TEST_F(Config, RoundTripLeavesTheTablesAsTheyWere) {
    config->exec("INSERT INTO ZZjyTable VALUES (1, 'x')");
    const auto before = snapshot(main());
    config::backupTables(main(), *config);
    EXPECT_EQ(snapshot(*config), before);
    EXPECT_EQ(config->scalar("SELECT COUNT(*) FROM ZZjyTable").toInt(), 0);
    // A second backup replaces, never duplicates.
    config::backupTables(main(), *config);
    EXPECT_EQ(snapshot(*config), before);

    // The keeper changes the configuration, then restores the backup.
    main().exec("DELETE FROM WenSWz");
    main().exec("UPDATE CanShuA SET HighPoint = 99");
    station.addStorehouse({3, QStringLiteral("3号仓"), 3});
    ASSERT_EQ(config::checkConfigTables(main(), *config), "");
    config::restoreTables(*config, main());
    EXPECT_EQ(snapshot(main()), before);
    EXPECT_EQ(main().scalar("SELECT COUNT(*) FROM BaoJinSZ").toInt(), 3);  // not a config table
}

TEST_F(Config, BadConfigurationFilesAreRefused) {
    config::backupTables(main(), *config);
    config.reset();
    const auto before = snapshot(main());
    struct Case {
        const char* name;
        std::function<void(const QString&)> spoil;
    } cases[] = {
        {"missing table",
         [](const QString& p) { db::Connection::open(p, QString())->exec("DROP TABLE WenSWz"); }},
        {"columns out of order",
         [](const QString& p) {
             auto c = db::Connection::open(p, QString());
             c->exec("DROP TABLE CanShuB");
             c->exec(
                 "CREATE TABLE CanShuB (Param1 SMALLINT, FenJi SMALLINT, Param2 SMALLINT, "
                 "Param3 SMALLINT, Param4 SMALLINT)");
         }},
        {"column missing",
         [](const QString& p) {
             auto c = db::Connection::open(p, QString());
             c->exec("DROP TABLE StoreName");
             c->exec("CREATE TABLE StoreName (StoreCode TEXT)");
         }},
        {"not a database",
         [](const QString& p) {
             QFile f(p);
             f.open(QIODevice::WriteOnly);
             f.write(QByteArray(4096, 'x'));
         }},
        {"keyed file",
         [](const QString& p) {
             QFile::remove(p);
             auto c = db::Connection::open(p, "5807", true);
             core::createConfigBackupSchema(*c);
         }},
    };
    for (const Case& c : cases) {
        const QString path = QDir(station.folder()).filePath(QString::fromLatin1(c.name) + ".mdb");
        ASSERT_TRUE(QFile::copy(configPath, path));
        c.spoil(path);
        const QString message = config::checkConfigFile(main(), path);
        EXPECT_TRUE(message.contains(QDir::toNativeSeparators(path)))
            << c.name << ": " << message.toStdString();
    }
    EXPECT_EQ(config::checkConfigFile(main(), configPath), "");
    EXPECT_EQ(snapshot(main()), before);
}

TEST_F(Config, FailureMidRestoreChangesNothing) {
    config::backupTables(main(), *config);
    config->exec("INSERT INTO StoreName VALUES ('0002', 'x')");
    const auto before = snapshot(main());
    // The sixth table of the order fails once the first five are replaced.
    main().exec(
        "CREATE TRIGGER refuse BEFORE INSERT ON StoreName "
        "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    EXPECT_THROW(config::restoreTables(*config, main()), db::DbError);
    EXPECT_EQ(snapshot(main()), before);
}

TEST_F(Config, FailedBackupLeavesTheConfigurationFile) {
    config::backupTables(main(), *config);
    const auto saved = snapshot(*config);
    main().exec("INSERT INTO StoreName VALUES ('0003', 'y')");
    config->exec(
        "CREATE TRIGGER refuse BEFORE INSERT ON WenSWz "
        "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    EXPECT_THROW(config::backupTables(main(), *config), db::DbError);
    EXPECT_EQ(snapshot(*config), saved);
}
