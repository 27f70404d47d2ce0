#include "platform/controlhost.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QJsonObject>
#include <QLibrary>
#include <QPluginLoader>

namespace platform {

QStringList controlPluginFolders() {
    QStringList folders;
    const QString env = qEnvironmentVariable("ORVA_PLUGIN_PATH");
    for (const QString& f : env.split(QLatin1Char(':'), Qt::SkipEmptyParts)) folders << f;
    if (QCoreApplication::instance()) {
        const QDir exe(QCoreApplication::applicationDirPath());
        folders << exe.filePath("plugins") << QDir::cleanPath(exe.filePath("../plugins"));
    }
    QStringList unique;
    for (const QString& f : folders) {
        const QString clean = QDir::cleanPath(QFileInfo(f).absoluteFilePath());
        if (!unique.contains(clean)) unique << clean;
    }
    return unique;
}

namespace {

// Loaded libraries stay loaded for the life of the program: their controls
// may outlive any one window.
QHash<QString, QPluginLoader*>& loaders() {
    static QHash<QString, QPluginLoader*> map;
    return map;
}

QString findPlugin(const QString& progId) {
    for (const QString& folder : controlPluginFolders()) {
        const QDir dir(folder);
        for (const QFileInfo& fi : dir.entryInfoList(QDir::Files)) {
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
    QPluginLoader* loader = loaders().value(progId.toLower());
    if (!loader) {
        const QString path = findPlugin(progId);
        if (path.isEmpty()) {
            if (error)
                *error = QString("no control library names \"%1\" in %2")
                             .arg(progId, controlPluginFolders().join(", "));
            return nullptr;
        }
        loader = new QPluginLoader(path);
        loaders().insert(progId.toLower(), loader);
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
