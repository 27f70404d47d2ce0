#include "core/files/station_files.h"

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <vector>

#include "core/compaction/compaction.h"
#include "core/files/month_file_name.h"
#include "platform/db/database_files.h"
#include "platform/settings.h"
#include "platform/station_folder.h"
#include "platform/whole_file.h"

namespace core::files {

namespace {

// A name as the file system sees it: the file it stands for when there is
// one, and the folder (as the system resolves it) and name a new file would
// take.
struct Place {
    bool exists = false;
    dev_t dev = 0;
    ino_t ino = 0;
    bool folderFound = false;
    dev_t folderDev = 0;
    ino_t folderIno = 0;
    QString name;
};

// `resolved`: the name, its folders resolved; `lookedAt`: the name whose
// file it stands for (stat follows every link, a descriptor's under /proc
// too).
Place placeOf(const QString& resolved, const QString& lookedAt) {
    Place p;
    struct stat st {};
    if (::stat(QFile::encodeName(lookedAt).constData(), &st) == 0) {
        p.exists = true;
        p.dev = st.st_dev;
        p.ino = st.st_ino;
    }
    const int slash = resolved.lastIndexOf(QLatin1Char('/'));
    const QString folder = slash <= 0 ? QStringLiteral("/") : resolved.left(slash);
    if (::stat(QFile::encodeName(folder).constData(), &st) == 0) {
        p.folderFound = true;
        p.folderDev = st.st_dev;
        p.folderIno = st.st_ino;
    }
    p.name = resolved.mid(slash + 1);
    return p;
}

// Where a write to `path` lands.
Place landingPlace(const QString& path) {
    return placeOf(platform::landingOf(path), path);
}

// The target's entry, its folder as held; `now` the file there (null: none).
Place targetPlace(const platform::BoundTarget& target, const struct stat* now) {
    Place p;
    if (now) {
        p.exists = true;
        p.dev = now->st_dev;
        p.ino = now->st_ino;
    }
    struct stat st {};
    if (target.folder() >= 0 && ::fstat(target.folder(), &st) == 0) {
        p.folderFound = true;
        p.folderDev = st.st_dev;
        p.folderIno = st.st_ino;
    }
    p.name = QFile::decodeName(target.name());
    return p;
}

// A file under its own name: a link there is the name the station uses (its
// target is judged apart where it matters).
Place namePlace(const QString& path) {
    const QString resolved = platform::resolvedPath(path);
    return placeOf(resolved, resolved);
}

bool samePlace(const Place& a, const Place& b, Qt::CaseSensitivity names) {
    const bool oneFile = a.exists && b.exists && a.dev == b.dev && a.ino == b.ino;
    const bool oneName = a.folderFound && b.folderFound && a.folderDev == b.folderDev &&
                         a.folderIno == b.folderIno && a.name.compare(b.name, names) == 0;
    return oneFile || oneName;
}

struct Guarded {
    QString path;
    const char* what;
    Place place;
    Qt::CaseSensitivity names;
};

class GuardedFiles {
public:
    // A file the station finds by name in any letter case.
    void inFolder(const QString& path, const char* what) {
        out_.push_back({path, what, namePlace(path), Qt::CaseInsensitive});
    }
    // A database with its journal and logs; one that is a link keeps them
    // beside its target, as SQLite resolves the name.
    void database(const QString& path, const char* what, const char* log) {
        inFolder(path, what);
        for (const QString& l : db::companionFiles(path)) inFolder(l, log);
        const QString resolved = platform::resolvedPath(path);
        const QString target = platform::landingOf(path);
        if (target == resolved) return;
        out_.push_back({target, what, namePlace(target), Qt::CaseSensitive});
        for (const QString& l : db::companionFiles(target))
            out_.push_back({l, log, namePlace(l), Qt::CaseSensitive});
    }
    // A file the station finds by its name as spelled.
    void asSpelled(const QString& path, const char* what) {
        out_.push_back({path, what, namePlace(path), Qt::CaseSensitive});
    }
    // A file the station reads through links.
    void followed(const QString& path, const char* what) {
        out_.push_back({path, what, landingPlace(path), Qt::CaseSensitive});
    }
    const std::vector<Guarded>& all() const { return out_; }

private:
    std::vector<Guarded> out_;
};

// The files the station keeps in its station folder beside the databases,
// by the names it finds them under.
struct KeptFile {
    const char* name;
    const char* what;
    Qt::CaseSensitivity names;  // how the station finds it
};
constexpr KeptFile kKeptFiles[] = {
    {"orva.bmp", "站点的图片", Qt::CaseInsensitive},
    {"hlan.bmp", "站点的图片", Qt::CaseInsensitive},
    {"smart.ini", "站点的智能检测标记", Qt::CaseInsensitive},
    {"Cwsj.Lis", "站点的通信记录", Qt::CaseSensitive},
    {"PHON.DAT", "站点的电话号码文件", Qt::CaseInsensitive},
    {"jcreport.txt", "站点的信息文件", Qt::CaseInsensitive},
    {"kvt4.bak", "站点的主机类型标记", Qt::CaseSensitive},
    {"help.html", "站点的帮助文件", Qt::CaseInsensitive},
};
// The station's folders of its own files: every name there is the station's.
constexpr struct {
    const char* name;
    const char* what;
} kKeptFolders[] = {
    {"地址", "站点的地址文件"},
    {"布点文件", "站点的布点文件"},
};

bool isPicture(const QString& name) {
    return name.endsWith(QLatin1String(".bmp"), Qt::CaseInsensitive);
}

// The files the station keeps in its folder: the list above; every picture
// there, since the depot plan bears the depot's name and the station reads
// any of them as one, and any picture's name; and everything in its
// folders of address and layout files, and any name there. A new file of
// another name (the diagnosis log's) may be made in the station folder.
void keptInStationFolder(GuardedFiles& g, const QString& station, const QString& landingName) {
    const QDir folder(station);
    for (const KeptFile& k : kKeptFiles) {
        const QString name = QString::fromUtf8(k.name);
        if (k.names == Qt::CaseSensitive)
            g.asSpelled(folder.filePath(name), k.what);
        else
            g.inFolder(platform::findFileNoCase(station, name), k.what);
    }
    const QDir::Filters everything = QDir::Files | QDir::Hidden | QDir::System;
    for (const QString& name : folder.entryList(everything))
        if (isPicture(name)) g.inFolder(folder.filePath(name), "站点的图片");
    if (isPicture(landingName)) g.inFolder(folder.filePath(landingName), "站点的图片");
    for (const auto& kept : kKeptFolders) {
        const QDir files(folder.filePath(QString::fromUtf8(kept.name)));
        for (const QString& name : files.entryList(everything))
            g.asSpelled(files.filePath(name), kept.what);
        if (!landingName.isEmpty()) g.asSpelled(files.filePath(landingName), kept.what);
    }
}

// The files a write never replaces, each with what it is to the keeper.
// `landingName`: the last part of the name written, which is a month backup's
// when the backup folder is where it lands.
std::vector<Guarded> guardedFiles(const StationPlaces& places, const QString& landingName) {
    GuardedFiles g;
    const QString station = places.stationFolder;
    const auto find = [](const QString& folder, const char* name) {
        return platform::findFileNoCase(folder, QString::fromUtf8(name));
    };
    const QString database = find(station, "GrainInfor.mdb");
    g.database(database, "站点的数据库", "站点数据库的日志文件");
    for (const char* companion : {"cwsj.mdb", "CwPz.mdb"})
        g.database(find(station, companion), "站点的附属数据库", "站点附属数据库的日志文件");
    g.database(core::compactionCopyOf(database), "站点数据库压缩时的副本",
               "站点数据库压缩副本的日志文件");
    keptInStationFolder(g, station, landingName);
    if (!places.settingsFile.isEmpty()) g.followed(places.settingsFile, "设置文件");

    const QString backup = places.backupFolder;
    if (backup.isEmpty()) return g.all();
    g.database(find(backup, "GrainInfor.mdb"), "压缩时保留的站点数据库备份",
               "站点数据库备份的日志文件");
    g.inFolder(core::backupPartOf(backup), "正在写入的站点数据库备份");
    g.database(find(backup, "CwPz.mdb"), "站点的配置备份", "站点配置备份的日志文件");
    // Every month backup there, and any name one would bear.
    const QStringList names =
        QDir(backup).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString& name : names)
        if (!monthOfFileName(name).isEmpty())
            g.inFolder(QDir(backup).filePath(name), "站点的月备份");
    if (!monthOfFileName(landingName).isEmpty())
        g.inFolder(QDir(backup).filePath(landingName), "站点的月备份");
    return g.all();
}

}  // namespace

StationPlaces stationPlaces(const QString& stationFolder, const QString& settingsFile,
                            const QString& backupFolder) {
    StationPlaces places{stationFolder, settingsFile, backupFolder, {}};
    for (const Guarded& g : guardedFiles(places, QString()))
        if (g.place.exists)
            places.known.push_back({g.path, QString::fromUtf8(g.what), g.place.dev, g.place.ino});
    return places;
}

StationPlaces stationPlaces() {
    const auto& settings = platform::Settings::instance();
    return stationPlaces(settings.stationFolder(), settings.filePath(), settings.backupFolder());
}

namespace {

// Whether `path` names the target's own entry: the folder it resolves to is
// the one held, and its last part is the entry's name as spelled.
bool isEntryOf(const QString& path, const platform::BoundTarget& target) {
    const QString resolved = platform::resolvedPath(path);
    const int slash = resolved.lastIndexOf(QLatin1Char('/'));
    if (target.folder() < 0 || QFile::encodeName(resolved.mid(slash + 1)) != target.name())
        return false;
    const QString folder = slash <= 0 ? QStringLiteral("/") : resolved.left(slash);
    struct stat named {};
    struct stat held {};
    return ::stat(QFile::encodeName(folder).constData(), &named) == 0 &&
           ::fstat(target.folder(), &held) == 0 && named.st_dev == held.st_dev &&
           named.st_ino == held.st_ino;
}

// Whether the entry `now` (null: none) is what the target found there.
bool asFound(const platform::BoundTarget& target, const struct stat* now) {
    if (!target.existed() || !now) return !target.existed() && !now;
    return now->st_dev == target.found().st_dev && now->st_ino == target.found().st_ino;
}

QString refused(const QString& path, const QString& what, const QString& file,
                const QString& filePath) {
    if (QFileInfo(path).absoluteFilePath() == QFileInfo(filePath).absoluteFilePath())
        return QStringLiteral("不能把%1写到 %2：那是%3，什么都没有写入")
            .arg(what, QDir::toNativeSeparators(path), file);
    return QStringLiteral("不能把%1写到 %2：那就是%3 %4，什么都没有写入")
        .arg(what, QDir::toNativeSeparators(path), file, QDir::toNativeSeparators(filePath));
}

// The judgement of the entry `now` of the target against the station's files
// found (`guarded`) and known since the places were taken.
QString refusal(const platform::BoundTarget& target, const struct stat* now,
                const std::vector<Guarded>& guarded, const StationPlaces& places,
                const QString& what) {
    const Place here = targetPlace(target, now);
    // A name of the station's own may replace what it found at its entry.
    const bool ownEntry = target.ownName() && asFound(target, now);
    const auto excused = [&](const QString& path) { return ownEntry && isEntryOf(path, target); };
    // A file known by what it is comes first: moved, it is named for what it
    // was, not for the name it now bears.
    for (const KnownFile& k : places.known)
        if (now && now->st_dev == k.dev && now->st_ino == k.ino && !excused(k.path))
            return refused(target.path(), what, k.what, k.path);
    for (const Guarded& g : guarded)
        if (samePlace(here, g.place, g.names) && !excused(g.path))
            return refused(target.path(), what, QString::fromUtf8(g.what), g.path);
    return QString();
}

}  // namespace

QString stationFileAt(const platform::BoundTarget& target, const QString& what,
                      const StationPlaces& places) {
    const std::vector<Guarded> guarded = guardedFiles(places, QFile::decodeName(target.name()));
    return refusal(target, target.existed() ? &target.found() : nullptr, guarded, places, what);
}

platform::EntryCheck stationEntryCheck(const QString& what, const StationPlaces& places) {
    return [what, places](const platform::BoundTarget& target, const struct stat*) {
        const std::vector<Guarded> guarded = guardedFiles(places, QFile::decodeName(target.name()));
        // The last look, once the list is made: only the judgement lies
        // between it and the rename.
        struct stat now {};
        const bool there = target.look(&now);
        return refusal(target, there ? &now : nullptr, guarded, places, what);
    };
}

}  // namespace core::files
