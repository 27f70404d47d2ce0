/*
 * Keeps one program-wide record of the tracked windows and decides which is the active form. The
 * event filter on each tracked window turns Show, Hide and WindowActivate into becameActive or
 * closed. order_ holds shown windows with the most recently active last, and active_ names the
 * current form. A window that becomes active moves to the end of order_, and its handler runs only
 * when active_ changes. Closing or destroying the active form hands activity to the last
 * still-visible window in order_.
 */
#include "core/windows/form_activation.h"

#include <QEvent>
#include <algorithm>

namespace core::windows {

FormActivation& FormActivation::instance() {
    // Never deleted, so it outlives every tracked window and the destroyed connections made on it.
    static FormActivation* a = new FormActivation;  // lives as long as the program
    return *a;
}

void FormActivation::track(QWidget* w, std::function<void()> onActivate) {
    // A null or already tracked window is ignored, and the first handler stays.
    if (!w || find(w)) return;
    forms_.push_back({w, std::move(onActivate)});
    w->installEventFilter(this);
    connect(w, &QObject::destroyed, this, [this](QObject* o) {
        forms_.erase(std::remove_if(forms_.begin(), forms_.end(),
                                    [o](const Entry& e) { return !e.w || e.w == o; }),
                     forms_.end());
        // A null active_ counts as well, so a form is chosen whenever none is live.
        bool wasActive = active_.isNull() || active_ == o;
        prune();
        // A window destroyed while shown counts as closed: the form under it
        // becomes active again.
        if (wasActive && !order_.empty()) {
            active_ = nullptr;
            becameActive(order_.back());
        }
    });
}

QWidget* FormActivation::activeForm() const {
    return active_ && active_->isVisible() ? active_.data() : nullptr;
}

FormActivation::Entry* FormActivation::find(QObject* w) {
    for (auto& e : forms_)
        if (e.w == w) return &e;
    return nullptr;
}

void FormActivation::prune() {
    // Removes destroyed and hidden windows, so order_.back() is a shown window afterwards.
    order_.erase(std::remove_if(order_.begin(), order_.end(),
                                [](const QPointer<QWidget>& p) { return !p || !p->isVisible(); }),
                 order_.end());
}

void FormActivation::becameActive(QWidget* w) {
    order_.erase(std::remove(order_.begin(), order_.end(), w), order_.end());
    order_.push_back(w);
    // Activating the current form again only moves it to the end; its handler does not run twice.
    if (active_ == w) return;
    active_ = w;
    if (Entry* e = find(w); e && e->onActivate) {
        auto handler = e->onActivate;  // the handler may untrack windows
        handler();
    }
}

void FormActivation::closed(QWidget* w) {
    order_.erase(std::remove(order_.begin(), order_.end(), w), order_.end());
    prune();
    if (active_ != w) return;
    active_ = nullptr;
    // Example: order_ [A,B,C] with C active; hiding C leaves [A,B], and B becomes active and runs
    // its handler.
    if (!order_.empty()) becameActive(order_.back());
}

bool FormActivation::eventFilter(QObject* obj, QEvent* ev) {
    auto* w = qobject_cast<QWidget*>(obj);
    // Only top-level windows count, and the filter never consumes an event.
    if (!w || !w->isWindow()) return false;
    switch (ev->type()) {
        case QEvent::Show:
            becameActive(w);
            break;
        case QEvent::Hide:
            closed(w);
            break;
        case QEvent::WindowActivate:
            // Only a switch between our own forms activates; a message box
            // or another program leaves active_ as it was.
            if (w->isVisible() && active_ != w) becameActive(w);
            break;
        default:
            break;
    }
    return false;
}

}  // namespace core::windows
