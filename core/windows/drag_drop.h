// Drag and drop of controls inside a container, as the station's windows
// use it (automatic drag mode and the container's drop event): a press on a
// draggable control, a move past the drag distance and a release drop it.
// Built on our own mouse events, without QDrag and the platform's drag
// session, so it also runs offscreen.
//
//     DragDrop dd(planArea);
//     dd.setDraggable(button, true);
//     connect(&dd, &DragDrop::dropped, [](QWidget* w, QPoint p) { w->move(p); });
#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QSet>

class QWidget;

namespace core::windows {

class DragDrop : public QObject {
    Q_OBJECT
public:
    // `area`: the container whose free area takes drops.
    explicit DragDrop(QWidget* area);

    // Automatic drag mode of a control inside the area.
    void setDraggable(QWidget* w, bool on);
    bool isDraggable(QWidget* w) const { return draggable_.contains(w); }
    // A control is being dragged right now.
    bool dragging() const { return dragging_; }

signals:
    // A dragged control was released over the free area (not over one of its
    // controls) at `pos`, in pixels of the area. A drop anywhere else does
    // nothing.
    void dropped(QWidget* source, QPoint pos);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void reset();

    QWidget* area_;
    QSet<QWidget*> draggable_;
    QPointer<QWidget> source_;  // pressed draggable control
    QPoint pressGlobal_;
    bool dragging_ = false;
};

}  // namespace core::windows
