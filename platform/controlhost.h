// Hosting of control libraries by ProgID, our stand-in for registered ActiveX
// controls. A control library is a Qt plugin whose metadata names its ProgID
// ({"ProgID": "velk.ZEDA"}) and whose root object is a ControlFactory. The
// host never links a control library: it asks createControl() for a new
// instance and talks to it through the control's own interface header (or the
// meta-object system).
//
// Plugin folders, searched in this order: each folder of the environment
// variable ORVA_PLUGIN_PATH (separated by ':'), then "plugins" next to the
// executable's folder and "plugins" one level above it (the build puts
// binaries in <build>/bin and plugins in <build>/plugins).
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

namespace platform {

class ControlFactory {
public:
    virtual ~ControlFactory() = default;
    // A new control instance owned by `parent` (may be null).
    virtual QObject* createControl(QObject* parent) = 0;
};

QStringList controlPluginFolders();

// A new instance of the control registered under `progId`, or nullptr with
// the reason in *error when no plugin names it or it cannot be loaded.
QObject* createControl(const QString& progId, QObject* parent = nullptr,
                       QString* error = nullptr);

}  // namespace platform

#define OrvaControlFactory_iid "org.orva.ControlFactory/1.0"
Q_DECLARE_INTERFACE(platform::ControlFactory, OrvaControlFactory_iid)
