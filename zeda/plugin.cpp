// The control library's entry point: a factory that the host finds by the
// ProgID in its metadata (platform/controlhost.h).
#include <QObject>
#include <QtPlugin>

#include "platform/controlhost.h"
#include "zeda/control.h"

namespace zeda {

class ZedaPlugin : public QObject, public platform::ControlFactory {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID OrvaControlFactory_iid FILE "zeda.json")
    Q_INTERFACES(platform::ControlFactory)
public:
    QObject* createControl(QObject* parent) override { return new ZedaControl(parent); }
};

}  // namespace zeda

#include "plugin.moc"
