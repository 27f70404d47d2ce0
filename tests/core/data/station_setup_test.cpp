#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "core/data/station_setup.h"
#include "core/startup/start_problem.h"
#include "platform/db/connection.h"

using core::StationSetup;

namespace {

core::DeliveredOptions quick() {
    core::DeliveredOptions o;
    o.passwords.iterations = 1000;
    return o;
}

QByteArray readAll(const QString& p) {
    QFile f(p);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

void touch(const QString& p, const QByteArray& content = "x") {
    QFile f(p);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
}

}  // namespace

// A new station: the folder is missing, or present and empty.
TEST(StationSetup, MissingOrEmptyFolderGetsTheDeliveredDatabase) {
    QTemporaryDir tmp;
    const QString missing = tmp.filePath("a/b/station");
    const QString empty = tmp.filePath("empty");
    ASSERT_TRUE(QDir().mkpath(empty));
    for (const QString& folder : {missing, empty}) {
        const auto r = core::prepareStationFolder(folder, "5807", quick());
        EXPECT_EQ(r.status, StationSetup::DatabaseCreated) << r.message.toStdString();
        EXPECT_TRUE(r.ok());
        EXPECT_EQ(r.databasePath, QDir(folder).absoluteFilePath("GrainInfor.mdb"));
        auto c = db::Connection::open(r.databasePath, "5807");
        EXPECT_EQ(float(c->scalar("SELECT Version FROM Version").toDouble()), 1.9f);
        // The plain companion files of the backup windows come with it.
        EXPECT_TRUE(db::Connection::open(QDir(folder).filePath("cwsj.mdb"), QString())
                        ->hasTable("TestData"));
        EXPECT_TRUE(
            db::Connection::open(QDir(folder).filePath("CwPz.mdb"), QString())->hasTable("WenSWz"));
    }
}

// The database is always encrypted: an empty key, which would write it in
// the clear, is refused before anything is made, the folder included.
TEST(StationSetup, AnEmptyKeyWritesNothing) {
    QTemporaryDir tmp;
    const QString missing = tmp.filePath("a/station");
    const QString empty = tmp.filePath("empty");
    ASSERT_TRUE(QDir().mkpath(empty));
    for (const QString& folder : {missing, empty}) {
        const auto r = core::prepareStationFolder(folder, QString(), quick());
        EXPECT_EQ(r.status, StationSetup::CreateFailed);
        EXPECT_TRUE(r.message.contains(QStringLiteral("数据库密钥是空的")))
            << r.message.toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(tmp.filePath("a")));
    EXPECT_TRUE(
        QDir(empty).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot));
}

// A folder with the keeper's files but no database must not become a new,
// empty depot: the start-up reports it.
TEST(StationSetup, FolderWithFilesButNoDatabaseIsAnError) {
    QTemporaryDir tmp;
    const QString folder = tmp.filePath("station");
    ASSERT_TRUE(QDir().mkpath(folder));
    touch(folder + "/示范粮库.bmp");
    const auto r = core::prepareStationFolder(folder, "5807", quick());
    EXPECT_EQ(r.status, StationSetup::DatabaseMissing);
    EXPECT_FALSE(r.ok());
    EXPECT_TRUE(r.message.contains("GrainInfor.mdb"));
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::NoDotAndDotDot).size(), 1)
        << "nothing may be written into the folder";

    // A hidden file counts as content too.
    const QString hidden = tmp.filePath("hidden");
    ASSERT_TRUE(QDir().mkpath(hidden));
    touch(hidden + "/.lock");
    EXPECT_EQ(core::prepareStationFolder(hidden, "5807", quick()).status,
              StationSetup::DatabaseMissing);

    // The database deleted by hand, its log left: a new database would take
    // the log's pages in, so the folder stays as it is.
    const QString logOnly = tmp.filePath("logonly");
    ASSERT_TRUE(QDir().mkpath(logOnly));
    {
        QFile log(logOnly + "/GrainInfor.mdb-wal");
        ASSERT_TRUE(log.open(QIODevice::WriteOnly));
        log.write(QByteArray(4096, 'x'));
    }
    EXPECT_EQ(core::prepareStationFolder(logOnly, "5807", quick()).status,
              StationSetup::DatabaseMissing);
    EXPECT_EQ(QDir(logOnly).entryList(QDir::Files | QDir::NoDotAndDotDot),
              QStringList{"GrainInfor.mdb-wal"});
}

// The database is found in either spelling and never touched.
TEST(StationSetup, ExistingDatabaseIsLeftAlone) {
    for (const char* name : {"GrainInfor.mdb", "Graininfor.mdb", "GRAININFOR.MDB"}) {
        QTemporaryDir tmp;
        const QString db = tmp.filePath(name);
        touch(db, "the keeper's data");
        const auto r = core::prepareStationFolder(tmp.path(), "5807", quick());
        EXPECT_EQ(r.status, StationSetup::DatabaseFound) << name;
        EXPECT_EQ(QFileInfo(r.databasePath).fileName(), QString(name));
        EXPECT_EQ(readAll(db), "the keeper's data");
        EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files).size(), 1) << name;
    }
}

// A file where the folder should be, a folder or a FIFO squatting on the
// database's name: no database, and the line on standard error names the
// path once, first, then the cause in the station's own punctuation.
TEST(StationSetup, PathThatIsNoFolder) {
    QTemporaryDir tmp;
    const QString file = tmp.filePath("station");
    touch(file);
    const QString folder = tmp.filePath("other"), fifo = tmp.filePath("fifo");
    ASSERT_TRUE(QDir().mkpath(folder + "/graininfor.mdb"));
    ASSERT_TRUE(QDir().mkpath(fifo));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo + "/GrainInfor.mdb").constData(), 0600), 0);
    const struct {
        QString station;
        QString line;
    } cases[] = {
        {file, "orva: " + file + ": 站点路径不是文件夹。"},
        {folder, "orva: " + folder +
                     "/graininfor.mdb: 数据库名被文件夹占用。"
                     "请把这个文件夹移出站点文件夹或者改名，然后重新启动。"},
        {fifo, "orva: " + fifo +
                   "/GrainInfor.mdb: 数据库名被占用，它不是普通文件。"
                   "请把它移出站点文件夹或者改名，然后重新启动。"},
    };
    for (const auto& c : cases) {
        const auto r = core::prepareStationFolder(c.station, "5807", quick());
        EXPECT_EQ(r.status, StationSetup::NotAFolder);
        EXPECT_EQ(core::startup::startProblemLine(r.problemPath(), r.message).toStdString(),
                  c.line.toStdString());
    }
    EXPECT_TRUE(QFileInfo(folder + "/graininfor.mdb").isDir());
    EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size(), 1);
}

TEST(StationSetup, UnwritableFolderIsReported) {
    if (geteuid() == 0) GTEST_SKIP() << "root writes everywhere";
    QTemporaryDir tmp;
    const QString folder = tmp.filePath("ro");
    ASSERT_TRUE(QDir().mkpath(folder));
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
    const auto r = core::prepareStationFolder(folder, "5807", quick());
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(r.status, StationSetup::CreateFailed);
    // In Chinese, naming the folder, never SQLite's words for the new file.
    EXPECT_TRUE(r.message.contains(QString::fromUtf8("站点文件夹不能写入")))
        << r.message.toStdString();
    EXPECT_TRUE(r.message.contains(folder)) << r.message.toStdString();
    EXPECT_FALSE(r.message.contains("unable to open")) << r.message.toStdString();
    EXPECT_EQ(r.problemPath(), QFileInfo(folder).absoluteFilePath());
    EXPECT_TRUE(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
}
