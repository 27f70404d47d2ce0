#include "core/windows/window_decorations.h"

#include <QEvent>
#include <QTimer>
#include <QVariant>
#include <QWidget>
#include <QWindow>

#include "platform/frame_hints.h"

namespace core::windows {

namespace {

constexpr const char* kFrameProperty = "orvaFrame";

// Qt's Motif hints leave a window without any box to the window manager's own
// title bar, where openbox draws all three buttons. Each showing therefore
// writes the design's own hints (platform/frame_hints.h), after Qt has
// written its and before the window is mapped.
class FrameHints : public QObject {
public:
    static FrameHints& instance() {
        static auto* f = new FrameHints;  // lives as long as the program
        return *f;
    }

protected:
    bool eventFilter(QObject* obj, QEvent* ev) override {
        auto* w = qobject_cast<QWidget*>(obj);
        if (!w || !w->isWindow() || !w->windowHandle()) return false;
        const int bits = w->property(kFrameProperty).toInt();
        if (ev->type() == QEvent::Show && !ev->spontaneous()) {
            platform::writeMotifHints(w->windowHandle(),
                                      platform::motifHints({bool(bits & 1), bool(bits & 2),
                                                            bool(bits & 4), bool(bits & 8)}));
        } else if (ev->type() == QEvent::WindowStateChange && !(bits & 2) && w->isMinimized()) {
            // A window manager that draws a minimise box on every title bar
            // (openbox) hides a window that has none, a modal one too, and
            // without a task bar it cannot be found again: it comes back.
            QTimer::singleShot(0, w,
                               [w] { w->setWindowState(w->windowState() & ~Qt::WindowMinimized); });
        }
        return false;
    }
};

}  // namespace

void setDecorations(QWidget* w, const Decorations& d) {
    Qt::WindowFlags f = (w->windowType() == Qt::Dialog && !d.ownWindow ? Qt::Dialog : Qt::Window) |
                        Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (d.controlBox) f |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (d.minimise) f |= Qt::WindowMinimizeButtonHint;
    if (d.maximise) f |= Qt::WindowMaximizeButtonHint;
    w->setWindowFlags(f);
    if (!d.sizable) w->setFixedSize(w->size());
    w->setProperty(kFrameProperty, int(d.controlBox) | int(d.minimise) << 1 | int(d.maximise) << 2 |
                                       int(d.sizable) << 3);
    w->removeEventFilter(&FrameHints::instance());
    w->installEventFilter(&FrameHints::instance());
}

}  // namespace core::windows
