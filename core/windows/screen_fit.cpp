/*
 * Keeps top-level windows inside their screen's free area in two parts: a pure geometry step works
 * out the clamped frame, and one program-wide event filter applies it. On a show that the program
 * asked for, the filter marks the window as waiting for its frame and places it using guessed
 * margins. The first move or resize that reports real frame margins clears the mark and places the
 * window again. Hiding clears the mark. All watched windows share the last real margins seen,
 * which serve as the next guess.
 */
#include "core/windows/screen_fit.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace core::windows {

// The size is shrunk first, then the origin is clamped so the shrunk frame lies inside. For
// example, frame (900,100,300,200) on area (0,0,1024,768) keeps its size and moves to x 724. An
// invalid area leaves the frame unchanged.
QRect placeOnScreen(const QRect& frame, const QRect& available) {
    if (!available.isValid()) return frame;
    const int width = std::min(frame.width(), available.width());
    const int height = std::min(frame.height(), available.height());
    const int x =
        std::clamp(frame.x(), available.left(), available.left() + available.width() - width);
    const int y =
        std::clamp(frame.y(), available.top(), available.top() + available.height() - height);
    return {x, y, width, height};
}

// For example, with anchor (0,0,800,600), size 300×400 and area (0,0,1024,768), neither 1100 ≤
// 1024 nor −300 ≥ 0 holds, so the result is (724, keepFreeBottom+1). The level, the anchor's top
// held between the area's top and 368, is used only beside the anchor.
QPoint placeBeside(const QRect& anchor, int keepFreeBottom, const QSize& size,
                   const QRect& available) {
    const int lowestTop = available.top() + available.height() - size.height();
    const int level = std::max(available.top(), std::min(anchor.top(), lowestTop));
    if (anchor.left() + anchor.width() + size.width() <= available.left() + available.width())
        return {anchor.left() + anchor.width(), level};
    if (anchor.left() - size.width() >= available.left())
        return {anchor.left() - size.width(), level};
    const int x = std::max(available.left(), available.left() + available.width() - size.width());
    return {x, std::max(available.top(), keepFreeBottom + 1)};
}

namespace {

class ScreenFit : public QObject {
public:
    static ScreenFit& instance() {
        static auto* f = new ScreenFit;  // lives as long as the program
        return *f;
    }

protected:
    bool eventFilter(QObject* obj, QEvent* ev) override {
        auto* w = qobject_cast<QWidget*>(obj);
        if (!w || !w->isWindow()) return false;
        switch (ev->type()) {
            case QEvent::Show:
                if (ev->spontaneous()) break;  // restored from the task bar: where it was
                w->setProperty(kFraming, true);
                place(w);
                break;
            case QEvent::Move:
            case QEvent::Resize:
                // The window manager's first word on the frame.
                if (w->property(kFraming).toBool() && !margins(w).isNull()) {
                    // The mark is cleared before placing, so the move and resize that place()
                    // itself causes do not place the window a third time.
                    w->setProperty(kFraming, QVariant());
                    place(w);
                }
                break;
            case QEvent::Hide:
                w->setProperty(kFraming, QVariant());
                break;
            default:
                break;
        }
        return false;
    }

private:
    static constexpr const char* kFraming = "orvaFraming";

    static QMargins margins(const QWidget* w) {
        const QWindow* h = w->windowHandle();
        return h ? h->frameMargins() : QMargins();
    }

    void place(QWidget* w) {
        if (w->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized))
            return;
        const QScreen* screen = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
        if (!screen) return;
        // Before the window manager has framed it, the frame of the last
        // window framed is the best guess.
        QMargins m = margins(w);
        if (m.isNull())
            m = lastMargins_;
        else
            lastMargins_ = m;
        const QRect frame = w->geometry().marginsAdded(m);
        const QRect placed = placeOnScreen(frame, screen->availableGeometry());
        if (placed == frame) return;
        const QSize size = placed.marginsRemoved(m).size();
        if (size != w->size()) {
            // The minimum and maximum are lowered to the new size first; otherwise resize would
            // stop at a larger minimum and the window would still reach past the screen.
            w->setMinimumSize(w->minimumSize().boundedTo(size));
            w->setMaximumSize(w->maximumSize().boundedTo(size));
            w->resize(size);
        }
        w->move(placed.topLeft());  // a window's position is its frame's
    }

    QMargins lastMargins_;
};

}  // namespace

void keepOnScreen(QWidget* window) {
    if (window) window->installEventFilter(&ScreenFit::instance());
}

}  // namespace core::windows
