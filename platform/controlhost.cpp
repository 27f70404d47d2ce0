/*
 * Finds and creates control libraries by ProgID. controlPluginFolders lists the search folders
 * without duplicates, and findPlugin probes each library in them for matching metadata.
 * createControl keeps one QPluginLoader per lower-cased ProgID, so a library is searched for and
 * loaded once; it then asks that library's ControlFactory root for each new control.
 */
#include "platform/controlhost.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonObject>
#include <QLibrary>
#include <QPluginLoader>
#include <map>
#include <memory>

namespace platform {

QStringList controlPluginFolders() {
    QStringList folders;
    const QString env = qEnvironmentVariable("ORVA_PLUGIN_PATH");
    // Empty pieces, as from "::" or a trailing colon, are skipped.
    for (const QString& f : env.split(QLatin1Char(':'), Qt::SkipEmptyParts)) folders << f;
    if (QCoreApplication::instance()) {
        const QDir exe(QCoreApplication::applicationDirPath());
        folders << exe.filePath("plugins") << QDir::cleanPath(exe.filePath("../plugins"));
    }
    QStringList unique;
    for (const QString& f : folders) {
        // Relative folders are made absolute against the working directory, and duplicates are
        // compared after cleaning, so each folder's first occurrence keeps its place in the search
        // order.
        const QString clean = QDir::cleanPath(QFileInfo(f).absoluteFilePath());
        if (!unique.contains(clean)) unique << clean;
    }
    return unique;
}

namespace {

// Loaded libraries stay loaded for the life of the program: their controls
// may outlive any one window. The loaders go at exit (a library stays loaded
// while its loader lives), so nothing of them is left unfreed.
std::map<QString, std::unique_ptr<QPluginLoader>>& loaders() {
    static std::map<QString, std::unique_ptr<QPluginLoader>> map;
    return map;
}

QString findPlugin(const QString& progId) {
    for (const QString& folder : controlPluginFolders()) {
        const QDir dir(folder);
        for (const QFileInfo& fi : dir.entryInfoList(QDir::Files)) {
            // Only files with a library suffix are probed; the first match in folder order wins,
            // and ProgIDs are compared without regard to case.
            if (!QLibrary::isLibrary(fi.fileName())) continue;
            QPluginLoader probe(fi.absoluteFilePath());
            const QJsonObject meta = probe.metaData().value("MetaData").toObject();
            if (meta.value("ProgID").toString().compare(progId, Qt::CaseInsensitive) == 0)
                return fi.absoluteFilePath();
        }
    }
    return {};
}

}  // namespace

QObject* createControl(const QString& progId, QObject* parent, QString* error) {
    // operator[] adds an empty entry; if no plugin is found it stays empty, so the next call
    // searches again.
    std::unique_ptr<QPluginLoader>& loader = loaders()[progId.toLower()];
    if (!loader) {
        const QString path = findPlugin(progId);
        if (path.isEmpty()) {
            if (error)
                *error = QString("no control library names \"%1\" in %2")
                             .arg(progId, controlPluginFolders().join(", "));
            return nullptr;
        }
        // Once set, the loader for this ProgID is kept even if its instance fails, and the folders
        // are not searched for it again.
        loader = std::make_unique<QPluginLoader>(path);
    }
    QObject* root = loader->instance();
    auto* factory = qobject_cast<ControlFactory*>(root);
    if (!factory) {
        if (error)
            *error = QString("control library %1 cannot be loaded: %2")
                         .arg(loader->fileName(), root ? QStringLiteral("not a control factory")
                                                       : loader->errorString());
        return nullptr;
    }
    QObject* control = factory->createControl(parent);
    if (!control && error)
        *error = QString("control library %1 made no control").arg(loader->fileName());
    return control;
}

}  // namespace platform
