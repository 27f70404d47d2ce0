// Default instances of the station's windows: a window is created on first
// touch (its load steps run then, hidden) and destroyed when unloaded, so the
// next touch loads it afresh.
#pragma once

#include <QDialog>
#include <QPointer>
#include <QVariant>
#include <QWidget>
#include <utility>

namespace core::windows {

inline constexpr const char* kUnloadedProperty = "orvaUnloaded";

inline bool isUnloaded(const QWidget* w) {
    return !w || w->property(kUnloadedProperty).toBool();
}

enum class Destroy {
    AtNextTurn,  // deleteLater
    Later,       // the window destroys itself when it is safe to
};

// Marks `w` unloaded and lets it go at the next turn of the event loop (it may
// be inside one of its own handlers now). A modal window's exec() returns.
// With Destroy::Later the window is only marked and hidden: a window that may
// be unloaded from inside one of its own nested waits destroys itself once
// that wait has returned.
inline void unloadForm(QWidget* w, Destroy destroy = Destroy::AtNextTurn) {
    if (!w || isUnloaded(w)) return;
    w->setProperty(kUnloadedProperty, true);
    if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible())
        d->done(QDialog::Rejected);
    else
        w->hide();
    if (destroy == Destroy::AtNextTurn) w->deleteLater();
}

template <class W>
class FormSlot {
public:
    bool loaded() const { return w_ && !isUnloaded(w_); }
    template <class... Args>
    W& get(Args&&... args) {
        if (!loaded()) w_ = new W(std::forward<Args>(args)...);
        return *w_;
    }
    W* peek() const { return loaded() ? w_.data() : nullptr; }
    void unload() {
        if (loaded()) unloadForm(w_);
    }

private:
    QPointer<W> w_;
};

}  // namespace core::windows
