// orva-initdb PATH: the installer's job. Writes a new main database at PATH,
// keyed with the settings' database key, holding every table and the rows the
// station is delivered with. Never overwrites a file. A run that fails says so
// in the keeper's words, naming the file asked for, and leaves nothing behind.
//
// Exit codes (kUsage lists them): 0 written, 1 could not be written, 2 bad
// arguments (a folder's name among them) or a settings file it cannot use,
// 3 PATH already exists, even as a link to nothing (or the log or journal of
// an earlier database there, not empty, or something that is no database
// under a companion file's name). Missing folders above PATH are made, and
// go again when the run fails.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>

#include "core/data/delivered_rows.h"
#include "platform/db/database_files.h"
#include "platform/new_folders.h"
#include "platform/settings.h"
#include "platform/station_folder.h"
#include "tools/cli/tool_args.h"
#include "tools/cli/tool_settings.h"

namespace {

constexpr const char* kTool = "orva-initdb";

const QString kUsage = QStringLiteral(
    "用法：orva-initdb [--settings 设置文件] [--depot 粮库名] 路径\n"
    "      orva-initdb --help\n"
    "在“路径”写一个交付时的站点数据库，不覆盖已有的文件；两个附属文件 cwsj.mdb 和\n"
    "CwPz.mdb 写在它旁边。“路径”是文件的名字，不以 / 结尾；它上面缺少的文件夹会建好，\n"
    "没有写成时再删掉。数据库密钥取自设置 database/key，功能密码取自 passwords/cfbd、\n"
    "passwords/fxqsz、passwords/jcsz、passwords/sjsc 和 passwords/fjcsh（未设置的为 1234）。\n"
    "  --settings 设置文件  使用该设置文件，不用默认的\n"
    "                       ${XDG_CONFIG_HOME:-~/.config}/orva/orva.ini\n"
    "  --depot 粮库名       粮库名称（默认“示范粮库”）\n"
    "退出状态：\n"
    "  0  已写好\n"
    "  1  无法写入\n"
    "  2  用法错误，或设置文件不能使用（找不到、无法解析、数值无效）\n"
    "  3  该路径已有文件或链接，或那里留有以前的数据库的日志文件（不是空的），\n"
    "     或附属文件的位置上是文件夹、空文件、指向不存在的文件的链接等不是数据库\n"
    "     文件的东西\n");

// How every SQLite database file begins.
const QByteArray kDatabaseHeader("SQLite format 3\0", 16);

// What lies under a companion's name is taken as that companion and left
// as it is; something that cannot be one would leave the new station without
// it. The keeper's words for it; empty when it can be (or nothing is there).
QString notACompanion(const QString& path) {
    if (db::lookAt(path, db::Links::NotFollowed).kind == db::PathKind::Missing) return {};
    const QFileInfo info(path);  // links followed
    if (info.isDir()) return QStringLiteral("是文件夹（或指向文件夹的链接）");
    const db::PathLook target = db::lookAt(path);
    if (target.kind == db::PathKind::Missing) return QStringLiteral("是指向不存在的文件的链接");
    if (target.kind != db::PathKind::File) return QStringLiteral("不是普通文件");
    if (target.size == 0) return QStringLiteral("是空文件（0 字节）");
    // The companions are plain SQLite files: anything else begins otherwise.
    // One this user cannot read is left to the station to tell.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    if (file.read(kDatabaseHeader.size()) != kDatabaseHeader) return QStringLiteral("里是别的内容");
    return {};
}

}  // namespace

int main(int argc, char** argv) {
    if (toolcli::helpRequested(argc, argv)) return toolcli::printUsage(kUsage);
    const toolcli::Arguments args = toolcli::readArguments(
        toolcli::arguments(argc, argv), {{"settings", true, "设置文件"}, {"depot", true}});
    if (!args.ok()) return toolcli::usageError(kTool, args.error(), kUsage);
    if (args.words().isEmpty())
        return toolcli::usageError(kTool, QStringLiteral("缺少数据库文件的路径"), kUsage);
    if (args.words().size() > 1)
        return toolcli::usageError(kTool, toolcli::extraArgument(args.words()[1]), kUsage);
    core::DeliveredOptions o;
    if (args.isSet("depot")) {
        o.depotName = args.value("depot").trimmed();
        if (o.depotName.isEmpty())
            return toolcli::usageError(kTool, QStringLiteral("粮库名不能为空"), kUsage);
    }
    // A folder's name ("fresh/", "..") would make the folder and then fail
    // to write a file under it.
    const QString given = args.words().first();
    const QString last = given.section(QLatin1Char('/'), -1);
    if (last.isEmpty() || last == QStringLiteral(".") || last == QStringLiteral(".."))
        return toolcli::usageError(
            kTool, QStringLiteral("“%1”是文件夹的名字，要写的是数据库文件的路径").arg(given),
            kUsage);
    if (!toolcli::useSettings(kTool, args)) return toolcli::kUsageError;

    QCoreApplication app(argc, argv);
    auto& settings = platform::Settings::instance();
    const QString path = QFileInfo(given).absoluteFilePath();
    const QString shown = QDir::toNativeSeparators(path);
    const QString notWritten = QStringLiteral("没有写数据库：");
    if (db::lookAt(path, db::Links::NotFollowed).kind != db::PathKind::Missing) {
        // A link whose target is gone is there all the same: written through,
        // it would put a new station where the keeper's may lie on a disk
        // that is not mounted now.
        const bool toNothing = db::lookAt(path).kind == db::PathKind::Missing;
        toolcli::tell(
            kTool, notWritten + (toNothing ? QStringLiteral("%1 是指向不存在的文件的链接，原样保留")
                                           : QStringLiteral("%1 已经存在，原样保留"))
                                    .arg(shown));
        return 3;
    }
    // The files this run makes: the database, and beside it the month-backup
    // work file and the configuration file, each unless it is there already.
    const QString folder = QFileInfo(path).absolutePath();
    QStringList made{path};
    for (const char* name : {"cwsj.mdb", "CwPz.mdb"}) {
        const QString companion = platform::findFileNoCase(folder, QString::fromLatin1(name));
        if (const QString why = notACompanion(companion); !why.isEmpty()) {
            toolcli::tell(kTool, notWritten + QStringLiteral("%1 %2，不是数据库文件，原样保留")
                                                  .arg(QDir::toNativeSeparators(companion), why));
            return 3;
        }
        if (!QFileInfo::exists(companion)) made << companion;
    }
    // A log or journal without its database holds rows of a deleted file; a
    // new database under that name would take them in.
    for (const QString& f : made) {
        if (const QStringList left = db::companionsWithContent(f); !left.isEmpty()) {
            toolcli::tell(kTool,
                          notWritten + QStringLiteral("那里留有以前的数据库的日志文件 %1，原样保留")
                                           .arg(QDir::toNativeSeparators(left.first())));
            return 3;
        }
    }
    o.passwords = core::passwordSeedsFromSettings();
    // Missing folders above PATH are made, and go again with a failed run.
    const platform::NewFolders folders = platform::makeFolders(folder);
    if (!folders.ok()) {
        toolcli::tell(
            kTool, notWritten + QStringLiteral("无法创建文件夹 %1：%2")
                                    .arg(QDir::toNativeSeparators(folders.failed), folders.cause));
        return 1;
    }
    bool wroteDatabase = false;
    try {
        core::createDeliveredDatabase(path, settings.databaseKey(), o);
        wroteDatabase = true;
        core::createCompanionFiles(folder);
    } catch (const db::DbError& e) {
        // All or nothing: a second run would refuse the database a first one
        // left without its companion files. Only what this run made goes.
        if (wroteDatabase)
            for (const QString& f : made)
                if (QFileInfo::exists(f)) db::removeDatabaseFiles(f);
        platform::removeFolders(folders.made);
        toolcli::tell(kTool, notWritten + e.message());
        return !wroteDatabase && QFileInfo::exists(path) ? 3 : 1;
    }
    std::printf("orva-initdb: wrote %s\n", qPrintable(path));
    return 0;
}
