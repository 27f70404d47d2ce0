// The large station the benchmarks open: 50 storehouses × 10 years of daily
// measurements, generated once by orva-bigstation into the build's cache (or
// taken from ORVA_BIG_STATION, a folder holding orva.ini and station/).
#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <cstdio>
#include <cstdlib>

#include "platform/db/database_files.h"
#include "platform/own_folder.h"

namespace bench {

inline QString stationRoot() {
    if (const char* env = std::getenv("ORVA_BIG_STATION")) return QString::fromLocal8Bit(env);
    return QStringLiteral(ORVA_BINARY_DIR "/bench-cache/bigstation");
}

// Generates the station when it is not there yet; false when that fails.
inline bool ensureStation(const QString& root) {
    if (QFileInfo::exists(root + "/station/GrainInfor.mdb")) return true;
    if (std::getenv("ORVA_BIG_STATION")) {
        std::fprintf(stderr, "no station database under %s\n", qPrintable(root));
        return false;
    }
    std::fprintf(stderr, "generating the big station in %s (once) ...\n", qPrintable(root));
    // What an earlier, unfinished generation left: the cache's own folder
    // only, never what a link there leads to.
    if (const platform::FolderRemoval left = platform::removeOwnFolder(root); !left.gone()) {
        std::fprintf(stderr, "cannot remove %s: %s %s\n", qPrintable(root), qPrintable(left.entry),
                     qPrintable(platform::keptText(left)));
        return false;
    }
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedChannels);
    p.start(QStringLiteral(ORVA_BINARY_DIR "/bin/orva-bigstation"), {root});
    return p.waitForFinished(-1) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// Copies the station's database into `folder`, so a benchmark that writes
// never changes the generated station; false (with a message) when it fails.
// Its log goes along when a run left one.
inline bool copyStationDatabase(const QString& root, const QString& folder) {
    QString error;
    if (db::copyDatabaseFiles(root + "/station/GrainInfor.mdb", folder + "/GrainInfor.mdb", &error))
        return true;
    std::fprintf(stderr, "cannot copy the station database: %s\n", qPrintable(error));
    return false;
}

}  // namespace bench
