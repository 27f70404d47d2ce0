#include "core/windows/close_box.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QPointer>
#include <QWidget>

#include "core/windows/window_slot.h"

namespace core::windows {

namespace {

// Hands a close event to the window first and unloads the window once the
// close was accepted. The filter takes the event over (it returns true), so
// the window sees it once; Qt then hides a window that is still shown.
class CloseUnloads : public QObject {
public:
    static CloseUnloads& instance() {
        static auto* f = new CloseUnloads;  // lives as long as the program
        return *f;
    }

protected:
    bool eventFilter(QObject* obj, QEvent* ev) override {
        if (ev->type() != QEvent::Close || obj->property(kDelivering).toBool()) return false;
        auto* w = qobject_cast<QWidget*>(obj);
        if (!w || !w->isWindow()) return false;
        QPointer<QWidget> guard(w);
        w->setProperty(kDelivering, true);
        QCoreApplication::sendEvent(w, ev);
        if (!guard) return true;
        w->setProperty(kDelivering, QVariant());
        if (ev->isAccepted()) unloadForm(w);
        return true;
    }

private:
    static constexpr const char* kDelivering = "orvaClosing";
};

}  // namespace

void unloadOnClose(QWidget* window) {
    if (window) window->installEventFilter(&CloseUnloads::instance());
}

}  // namespace core::windows
