// The control library's entry point: a factory that the host finds by the
// ProgID in its metadata (platform/controlhost.h).
#include <QObject>
#include <QWidget>
#include <QtPlugin>

#include "CallLine/windows/Conter.h"
#include "platform/controlhost.h"

namespace tarvisol {

class TarvisolPlugin : public QObject, public platform::ControlFactory {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID OrvaControlFactory_iid FILE "../tarvisol.json")
    Q_INTERFACES(platform::ControlFactory)
public:
    // The control is a widget: placed on a host widget, or standing alone and
    // ended with a host that is no widget.
    QObject* createControl(QObject* parent) override {
        auto* host = qobject_cast<QWidget*>(parent);
        auto* control = new Conter(host);
        if (parent && !host)
            connect(parent, &QObject::destroyed, control, [control] { delete control; });
        return control;
    }
};

}  // namespace tarvisol

#include "plugin.moc"
