#include "core/windows/destroy_guard.h"

#include <QCoreApplication>
#include <QEvent>
#include <QThread>
#include <QWidget>
#include <algorithm>

namespace core::windows {

DestroyGuard::DestroyGuard(QWidget* window) : QObject(window), window_(window) {
    window_->installEventFilter(this);
    poll_.setInterval(50);
    connect(&poll_, &QTimer::timeout, this, [this] {
        if (releasing_) {
            // Qt keeps one deferred delete per object: the stuck one goes,
            // a fresh one is posted from inside this dispatch.
            QCoreApplication::removePostedEvents(window_, QEvent::DeferredDelete);
            window_->deleteLater();
        } else
            releaseIfUnwound();
    });
}

DestroyGuard::Hold::Hold(DestroyGuard* g) : g_(g) {
    ++g_->holds_;
    g_->noteLoopLevel();
}

DestroyGuard::Hold::~Hold() {
    if (!g_) return;
    --g_->holds_;
    g_->releaseIfUnwound();
}

void DestroyGuard::boundByLoopLevel() {
    lowestLevel_ = QThread::currentThread()->loopLevel();
}

void DestroyGuard::noteLoopLevel() {
    if (lowestLevel_) lowestLevel_ = std::min(*lowestLevel_, QThread::currentThread()->loopLevel());
}

bool DestroyGuard::unwound() const {
    return holds_ == 0 && (!lowestLevel_ || QThread::currentThread()->loopLevel() <= *lowestLevel_);
}

void DestroyGuard::releaseIfUnwound() {
    if (!pending_ || !unwound()) return;
    pending_ = false;
    window_->deleteLater();
    // A delete posted outside any event dispatch (the wait returned at the
    // outermost level) waits for the next event loop; the poll posts it again
    // from inside the dispatch until the window has gone.
    releasing_ = true;
    poll_.start();
}

bool DestroyGuard::eventFilter(QObject* o, QEvent* e) {
    if (o == window_ && e->type() == QEvent::DeferredDelete && !unwound()) {
        pending_ = true;
        destroyRequested_ = true;
        // A hold's end releases it; a loop level is watched.
        if (lowestLevel_) poll_.start();
        return true;
    }
    return false;
}

}  // namespace core::windows
