// The station's own files, judged on a real station: a name the keeper
// gives is refused when it is one of them (a second name of the database
// included), when it is taken, and again just before the rename, when one of
// them is linked, renamed or exchanged into it meanwhile, wherever it came
// from. A name the station makes itself replaces its own entry (the month's
// backup), but never one swapped for a station file meanwhile.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <optional>

#include "core/files/station_files.h"
#include "platform/whole_file.h"
#include "tests/support/station.h"
#include "tests/support/test_files.h"

namespace {

using testsupport::fileBytes;
using testsupport::writeBytes;

QString u(const char* s) {
    return QString::fromUtf8(s);
}

bool exchange(const QString& a, const QString& b) {
    return ::renameat2(AT_FDCWD, QFile::encodeName(a).constData(), AT_FDCWD,
                       QFile::encodeName(b).constData(), RENAME_EXCHANGE) == 0;
}

struct Places {
    QString database;
    QString out;     // a folder of the keeper's
    QString backup;  // the backup folder, with the May backup
    QString may() const { return backup + u("/2024年05月cwsj.sbf"); }
    QString station() const { return QFileInfo(database).path(); }
};

// What the station keeps in its folder beside the databases (smart.ini is
// not there).
const char* const kKept[] = {"orva.bmp",         "hlan.bmp", "示例粮库.bmp", "地址/1号.1.txt",
                             "布点文件/A01.Gct", "PHON.DAT", "Cwsj.Lis",     "jcreport.txt",
                             "kvt4.bak",         "help.html"};

// The keeper's name out/r.pdf made a link to `file` in the station folder.
std::function<QString(const Places&)> linkTo(const char* file) {
    return [file](const Places& p) {
        QFile::link(p.station() + "/" + u(file), p.out + "/r.pdf");
        return p.out + "/r.pdf";
    };
}

// `file` in the station folder, named as it is.
std::function<QString(const Places&)> inStation(const char* file) {
    return [file](const Places& p) { return p.station() + "/" + u(file); };
}

TEST(StationFiles, AStationFileAtTheNameIsRefusedWhenTakenAndJustBeforeTheRename) {
    testsupport::Station station;
    station.release();
    QTemporaryDir others;
    Places p{station.databasePath(), others.filePath("out"), others.filePath("backup")};
    ASSERT_TRUE(QDir().mkpath(p.out) && QDir().mkpath(p.backup));
    ASSERT_TRUE(writeBytes(p.may(), "May"));
    for (const char* kept : kKept) {
        const QString file = p.station() + "/" + u(kept);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(file).path()) && writeBytes(file, kept));
    }
    const QByteArray database = fileBytes(p.database);
    ASSERT_FALSE(database.isEmpty());
    enum class Taken { ByTheKeeper, AsItsOwn };
    const struct {
        const char* name;
        Taken taken;
        std::function<QString(const Places&)> setUp;  // the name written
        const char* refusedAs;                        // "" when written
        std::function<void(const Places&)> meanwhile = {};
        // Puts the station back as it was.
        std::function<void(const Places&)> putBack = {};
    } rows[] = {
        {"a second name of the database", Taken::ByTheKeeper,
         [](const Places& p) {
             ::link(QFile::encodeName(p.database).constData(),
                    QFile::encodeName(p.out + "/r.pdf").constData());
             return p.out + "/r.pdf";
         },
         "站点的数据库"},
        {"the database linked in meanwhile", Taken::ByTheKeeper,
         [](const Places& p) { return p.out + "/r.pdf"; }, "站点的数据库",
         [](const Places& p) {
             ::link(QFile::encodeName(p.database).constData(),
                    QFile::encodeName(p.out + "/r.pdf").constData());
         }},
        {"the database renamed into the name meanwhile", Taken::ByTheKeeper,
         [](const Places& p) { return p.out + "/r.pdf"; }, "站点的数据库",
         [](const Places& p) { QFile::rename(p.database, p.out + "/r.pdf"); },
         [](const Places& p) { QFile::rename(p.out + "/r.pdf", p.database); }},
        {"the database exchanged with the name meanwhile", Taken::ByTheKeeper,
         [](const Places& p) {
             writeBytes(p.out + "/r.pdf", "an old report");
             return p.out + "/r.pdf";
         },
         "站点的数据库", [](const Places& p) { exchange(p.database, p.out + "/r.pdf"); },
         [](const Places& p) { exchange(p.database, p.out + "/r.pdf"); }},
        // Every file the station keeps in its folder, however reached.
        {"a link to the welcome picture", Taken::ByTheKeeper, linkTo("orva.bmp"), "站点的图片"},
        {"a link to the depot plan", Taken::ByTheKeeper, linkTo("示例粮库.bmp"), "站点的图片"},
        {"the view background in another letter case", Taken::ByTheKeeper, inStation("HLAN.BMP"),
         "站点的图片"},
        {"a picture's name where none is", Taken::ByTheKeeper, inStation("新粮库.bmp"),
         "站点的图片"},
        {"a picture's name in capitals where none is", Taken::ByTheKeeper, inStation("新粮库.BMP"),
         "站点的图片"},
        {"a link to an address file", Taken::ByTheKeeper, linkTo("地址/1号.1.txt"),
         "站点的地址文件"},
        {"an address file's name where none is", Taken::ByTheKeeper, inStation("地址/2号.1.txt"),
         "站点的地址文件"},
        {"a second name of a layout file", Taken::ByTheKeeper,
         [](const Places& p) {
             ::link(QFile::encodeName(p.station() + u("/布点文件/A01.Gct")).constData(),
                    QFile::encodeName(p.out + "/r.pdf").constData());
             return p.out + "/r.pdf";
         },
         "站点的布点文件"},
        {"a link to the phone number file", Taken::ByTheKeeper, linkTo("PHON.DAT"),
         "站点的电话号码文件"},
        {"a link to the smart marker's name where none is", Taken::ByTheKeeper, linkTo("smart.ini"),
         "站点的智能检测标记"},
        {"the smart marker's name in another letter case", Taken::ByTheKeeper,
         inStation("SMART.INI"), "站点的智能检测标记"},
        {"a link to the trace", Taken::ByTheKeeper, linkTo("Cwsj.Lis"), "站点的通信记录"},
        {"a link to the report form", Taken::ByTheKeeper, linkTo("jcreport.txt"), "站点的信息文件"},
        {"a link to the host-type marker", Taken::ByTheKeeper, linkTo("kvt4.bak"),
         "站点的主机类型标记"},
        {"a link to the help file", Taken::ByTheKeeper, linkTo("help.html"), "站点的帮助文件"},
        {"a new file in the station folder", Taken::ByTheKeeper, inStation("诊断记录.log"), ""},
        {"the phone number file by its own write", Taken::AsItsOwn, inStation("PHON.DAT"), ""},
        {"an address file by its own write", Taken::AsItsOwn, inStation("地址/1号.1.txt"), ""},
        {"a month's backup named by the keeper", Taken::ByTheKeeper,
         [](const Places& p) { return p.may(); }, "站点的月备份"},
        {"the month's backup by its own write", Taken::AsItsOwn,
         [](const Places& p) { return p.may(); }, ""},
        {"a new month's backup", Taken::AsItsOwn,
         [](const Places& p) { return p.backup + u("/2024年06月cwsj.sbf"); }, ""},
        {"the month's backup swapped for the database meanwhile", Taken::AsItsOwn,
         [](const Places& p) { return p.may(); }, "站点的数据库",
         [](const Places& p) { exchange(p.database, p.may()); },
         [](const Places& p) { exchange(p.database, p.may()); }},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        const QString path = r.setUp(p);
        const QByteArray there = fileBytes(path);
        // Taken as a write takes them, the station's files known as they are
        // now (a row's own write gives one a new inode, which the system may
        // hand to another file later).
        const core::files::StationPlaces places =
            core::files::stationPlaces(station.folder(), QString(), p.backup);
        const QString what = u("报表");
        platform::WholeFileFailure failure;
        std::optional<platform::BoundTarget> target;
        if (r.taken == Taken::ByTheKeeper)
            target.emplace(path, &failure);
        else
            target.emplace(path, platform::OwnName::Replaced, &failure);
        ASSERT_TRUE(target->valid()) << failure.cause.toStdString();
        // What is there when the name is taken is refused then, before any work.
        QString told = core::files::stationFileAt(*target, what, places);
        EXPECT_EQ(told.isEmpty(), u(r.refusedAs).isEmpty() || bool(r.meanwhile))
            << told.toStdString();
        if (told.isEmpty()) {
            platform::EntryGuard guard{core::files::stationEntryCheck(what, places), {}};
            if (r.meanwhile) guard.meanwhile = [&] { r.meanwhile(p); };
            if (!platform::writeWholeFile(*target, "new", &failure, guard)) told = failure.cause;
        }
        if (r.putBack) r.putBack(p);
        EXPECT_EQ(fileBytes(p.database), database) << "the database is lost";
        const QString refusedAs = u(r.refusedAs);
        if (refusedAs.isEmpty()) {
            EXPECT_EQ(told, QString());
            EXPECT_EQ(fileBytes(path), "new");
        } else {
            EXPECT_TRUE(told.startsWith(u("不能把报表写到 ") + path) && told.contains(refusedAs))
                << told.toStdString();
            if (!r.meanwhile) {
                EXPECT_EQ(fileBytes(path), there);
            }
        }
        QFile::remove(p.out + "/r.pdf");
        writeBytes(p.may(), "May");
    }
}

}  // namespace
