/*
 * Moves controls by mouse inside a container, using an event filter installed on each draggable
 * control. A left press records the control and its global position. Moves mark a drag once the
 * pointer has gone the application's start-drag distance. The release emits dropped when the
 * pointer ends over an empty spot of the area. The state lives in source_, pressGlobal_ and
 * dragging_, and reset() clears it at each release.
 */
#include "core/windows/drag_drop.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

namespace core::windows {

DragDrop::DragDrop(QWidget* area) : QObject(area), area_(area) {}

void DragDrop::setDraggable(QWidget* w, bool on) {
    if (!w) return;
    if (on && !draggable_.contains(w)) {
        draggable_.insert(w);
        w->installEventFilter(this);
        // The lambda takes the address out of the set when the control is destroyed, so a later
        // widget at the same address is not taken for draggable.
        connect(w, &QObject::destroyed, this, [this, w] { draggable_.remove(w); });
    } else if (!on && draggable_.contains(w)) {
        draggable_.remove(w);
        w->removeEventFilter(this);
        // Turning drag mode off during a press drops that press, so its later move or release does
        // nothing.
        if (source_ == w) reset();
    }
}

void DragDrop::reset() {
    source_ = nullptr;
    dragging_ = false;
}

bool DragDrop::eventFilter(QObject* watched, QEvent* e) {
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w || !draggable_.contains(w)) return false;
    switch (e->type()) {
        case QEvent::MouseButtonPress: {
            auto* m = static_cast<QMouseEvent*>(e);
            if (m->button() != Qt::LeftButton) return false;
            source_ = w;
            pressGlobal_ = m->globalPosition().toPoint();
            dragging_ = false;
            // A control in drag mode starts a drag instead of a press of its own.
            return true;
        }
        case QEvent::MouseMove: {
            auto* m = static_cast<QMouseEvent*>(e);
            if (source_ != w) return false;
            // Manhattan distance: a press at (100,100) and a move to (103,102) give 5, and the
            // drag begins once that reaches startDragDistance.
            if (!dragging_ && (m->globalPosition().toPoint() - pressGlobal_).manhattanLength() >=
                                  QApplication::startDragDistance())
                dragging_ = true;
            // Moves during a press are swallowed even before the drag begins.
            return true;
        }
        case QEvent::MouseButtonRelease: {
            auto* m = static_cast<QMouseEvent*>(e);
            if (source_ != w || m->button() != Qt::LeftButton) return false;
            const bool wasDragging = dragging_;
            // The press ends here whether or not a drop follows.
            reset();
            if (wasDragging) {
                const QPoint p = area_->mapFromGlobal(m->globalPosition().toPoint());
                // Only the free area takes the drop: not the source, not another control.
                if (area_->rect().contains(p) && !area_->childAt(p)) emit dropped(w, p);
            }
            return true;
        }
        default:
            return false;
    }
}

}  // namespace core::windows
