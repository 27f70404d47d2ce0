/*
 * Decides whether a report PDF path would land on one of the station's own files. guardedFiles
 * lists every protected path: each database found by name in any case in the station folder, its
 * companion files, the file a linked database resolves to with that file's companions, and the
 * settings file. Each entry carries a stat snapshot (a Place). stationFileAt snapshots the PDF
 * path the same way and returns a one-line refusal for the first entry samePlace matches, or an
 * empty string when none does.
 */
#include "tools/report/pdf_target.h"

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <vector>

#include "platform/db/database_files.h"
#include "platform/station_folder.h"
#include "platform/whole_file.h"

namespace reporttool {

namespace {

// A name as the file system sees it: the file it stands for when there is
// one, and the folder and name a new file would take.
struct Place {
    // dev and ino mean something only when exists is true, that is when stat found the file.
    bool exists = false;
    dev_t dev = 0;
    ino_t ino = 0;
    // Identity of the containing folder, so that a name not yet on disk can still be compared.
    bool folderFound = false;
    dev_t folderDev = 0;
    ino_t folderIno = 0;
    QString name;
};

// With followLink the absolute path is first passed through platform::landingOf; the name and
// folder are then taken from what that returns.
Place placeOf(const QString& path, bool followLink) {
    const QString absolute = QFileInfo(path).absoluteFilePath();
    const QFileInfo info(followLink ? platform::landingOf(absolute) : absolute);
    Place p;
    struct stat st {};
    // stat itself follows symlinks, so dev and ino are those of the final file even when
    // followLink is false.
    if (::stat(QFile::encodeName(info.filePath()).constData(), &st) == 0) {
        p.exists = true;
        p.dev = st.st_dev;
        p.ino = st.st_ino;
    }
    // The folder is compared by device and inode, so different spellings of one folder (relative,
    // through a link) still match.
    if (::stat(QFile::encodeName(info.absolutePath()).constData(), &st) == 0) {
        p.folderFound = true;
        p.folderDev = st.st_dev;
        p.folderIno = st.st_ino;
    }
    p.name = info.fileName();
    return p;
}

// Either test is enough; each needs both sides to have the data it uses.
bool samePlace(const Place& a, const Place& b, Qt::CaseSensitivity names) {
    const bool oneFile = a.exists && b.exists && a.dev == b.dev && a.ino == b.ino;
    // Matches a path whose file does not exist yet, e.g. "grainINFOR.mdb" in the station folder
    // against the guarded "GrainInfor.mdb" under Qt::CaseInsensitive.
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

// The files a report never replaces, each with what it is to the keeper.
std::vector<Guarded> guardedFiles(const QString& stationFolder, const QString& settingsFile) {
    const struct {
        const char* name;
        const char* file;
        const char* log;
    } databases[] = {
        {"GrainInfor.mdb", "站点的数据库", "站点数据库的日志文件"},
        {"cwsj.mdb", "站点的附属数据库", "站点附属数据库的日志文件"},
        {"CwPz.mdb", "站点的附属数据库", "站点附属数据库的日志文件"},
    };
    std::vector<Guarded> out;
    const auto add = [&](const QString& path, const char* what, bool followLink,
                         Qt::CaseSensitivity names) {
        out.push_back({path, what, placeOf(path, followLink), names});
    };
    for (const auto& d : databases) {
        // The station finds its files in any letter case.
        const QString path = platform::findFileNoCase(stationFolder, QString::fromLatin1(d.name));
        add(path, d.file, false, Qt::CaseInsensitive);
        for (const QString& log : db::companionFiles(path))
            add(log, d.log, false, Qt::CaseInsensitive);
        // A database that is a link keeps its journal beside its target, as
        // SQLite resolves the name.
        const QString target = platform::landingOf(QFileInfo(path).absoluteFilePath());
        // When landingOf returns the same absolute path, the database is no link and its target is
        // already listed.
        if (target == QFileInfo(path).absoluteFilePath()) continue;
        // The target lies outside the station folder's naming rule, so its name is compared
        // case-sensitively.
        add(target, d.file, false, Qt::CaseSensitive);
        for (const QString& log : db::companionFiles(target))
            add(log, d.log, false, Qt::CaseSensitive);
    }
    // An empty settingsFile means there is none to guard.
    if (!settingsFile.isEmpty()) add(settingsFile, "设置文件", true, Qt::CaseSensitive);
    return out;
}

}  // namespace

QString stationFileAt(const QString& pdf, const QString& stationFolder,
                      const QString& settingsFile) {
    // The PDF path is followed through links, so a link pointing at a guarded file is caught.
    const Place target = placeOf(pdf, true);
    for (const Guarded& g : guardedFiles(stationFolder, settingsFile)) {
        if (!samePlace(target, g.place, g.names)) continue;
        const QString what = QString::fromUtf8(g.what);
        // When the paths are spelled alike the message names only the file. Otherwise it also
        // gives the guarded path the PDF reaches.
        if (QFileInfo(pdf).absoluteFilePath() == QFileInfo(g.path).absoluteFilePath())
            return QStringLiteral("不能把报表写到 %1：那是%2，什么都没有写入")
                .arg(QDir::toNativeSeparators(pdf), what);
        return QStringLiteral("不能把报表写到 %1：那就是%2 %3，什么都没有写入")
            .arg(QDir::toNativeSeparators(pdf), what, QDir::toNativeSeparators(g.path));
    }
    return QString();
}

}  // namespace reporttool
