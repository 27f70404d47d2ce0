/*
 * Keeps a map from window id to its show and unload hooks, and turns each subsystem's registration
 * rows into those hooks. registerWindows wraps a row's touch and unload into closures that pick
 * the instance through toShow, show it modally or modelessly, and let a fresh window go after a
 * modal showing. The two showings return early once stopBegun() reports the stop, and go through
 * guarded(). Each call that changes the map or the report builders emits availabilityChanged, so
 * menu items can follow.
 */
#include "core/windows/window_openers.h"

#include <QDialog>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>
#include <QWindow>

#include "core/windows/guarded_application.h"
#include "platform/stop_begun.h"

namespace core::windows {

WindowOpeners& WindowOpeners::instance() {
    // The pointer is never deleted, so the object is not destroyed during static teardown at exit.
    static WindowOpeners* o = new WindowOpeners;  // lives as long as the program
    return *o;
}

void WindowOpeners::registerWindow(WindowId id, WindowHooks hooks) {
    // Registering an id again replaces its earlier hooks.
    hooks_[id] = std::move(hooks);
    emit availabilityChanged();
}

void WindowOpeners::unregisterWindow(WindowId id) {
    // Erasing an id that is not registered changes nothing, but the signal is still emitted.
    hooks_.erase(id);
    emit availabilityChanged();
}

void WindowOpeners::setReportBuilders(ReportBuilders b) {
    reports_ = std::move(b);
    emit availabilityChanged();
}

bool WindowOpeners::canShowModal(WindowId id) const {
    auto it = hooks_.find(id);
    // A registered id whose hook is empty counts as not showable that way.
    return it != hooks_.end() && it->second.showModal;
}

bool WindowOpeners::canShowModeless(WindowId id) const {
    auto it = hooks_.find(id);
    return it != hooks_.end() && it->second.showModeless;
}

void WindowOpeners::showModal(WindowId id) {
    if (platform::stopBegun()) return;  // nothing new opens during the stop
    auto it = hooks_.find(id);
    if (it == hooks_.end() || !it->second.showModal) return;
    auto f = it->second.showModal;  // the window may re-register while shown
    guarded(f);  // a window whose load cannot read the database says so and stays shut
}

void WindowOpeners::showModeless(WindowId id) {
    if (platform::stopBegun()) return;
    auto it = hooks_.find(id);
    if (it == hooks_.end() || !it->second.showModeless) return;
    // Copied for the same reason as in showModal.
    auto f = it->second.showModeless;
    guarded(f);
}

void WindowOpeners::unload(WindowId id) {
    auto it = hooks_.find(id);
    // Unlike the two showings, unload is not held back once the stop has begun.
    if (it == hooks_.end() || !it->second.unload) return;
    auto f = it->second.unload;
    f();
}

void WindowOpeners::clear() {
    hooks_.clear();
    // Empty builders make complete() false until they are set again.
    reports_ = {};
    emit availabilityChanged();
}

}  // namespace core::windows

namespace core::windows {

void showModalWindow(QWidget& w) {
    if (platform::stopBegun()) return;
    // A QDialog waits in its own exec() loop; any other widget gets the wait below.
    if (auto* d = qobject_cast<QDialog*>(&w)) {
        d->exec();
        return;
    }
    // The guard turns null if the window is deleted while shown, for example by unloadForm's
    // deleteLater, so the checks never touch a freed widget.
    QPointer<QWidget> guard(&w);
    w.setWindowModality(Qt::ApplicationModal);
    w.show();
    QEventLoop loop;
    // The loop ends on either of two events: the widget's destruction, or a poll every 50 ms that
    // finds it gone or hidden.
    QObject::connect(&w, &QObject::destroyed, &loop, &QEventLoop::quit);
    QTimer poll;  // a hidden window has closed
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (!guard || !guard->isVisible()) loop.quit();
    });
    poll.start(50);
    // A window already hidden or gone when show() returns skips the wait altogether.
    if (guard && guard->isVisible()) loop.exec();
}

void showModelessWindow(QWidget& w) {
    if (platform::stopBegun()) return;
    w.show();
    // Raising and activating also bring an already open window to the front.
    w.raise();
    w.activateWindow();
}

namespace {

// The instance to show: a fresh window's copy that has been on screen (its
// native window made) gives way to a new one.
QWidget& toShow(const WindowEntry& e) {
    QWidget* w = &e.touch();
    if (e.fresh && w->windowHandle()) {
        e.unload();
        w = &e.touch();
    }
    return *w;
}

}  // namespace

void registerWindows(const std::vector<WindowEntry>& table) {
    for (const WindowEntry& e : table) {
        WindowHooks hooks;
        // Opens is a bit set: Both (3) holds the Modal (1) and Modeless (2) bits, so it gets both
        // hooks.
        if (static_cast<int>(e.opens) & static_cast<int>(Opens::Modal)) {
            // The row is captured by value, so the hooks do not depend on the table passed in.
            hooks.showModal = [e] {
                if (e.showModal)
                    e.showModal();
                else
                    showModalWindow(toShow(e));
                // A fresh window is let go as soon as its modal showing returns, whichever way it
                // was shown.
                if (e.fresh) e.unload();
            };
        }
        if (static_cast<int>(e.opens) & static_cast<int>(Opens::Modeless)) {
            // A modeless showing does not unload a fresh window; toShow replaces it at the next
            // showing if it has been on screen.
            hooks.showModeless = [e] {
                if (e.showModeless)
                    e.showModeless();
                else
                    showModelessWindow(toShow(e));
            };
        }
        hooks.unload = e.unload;
        openers().registerWindow(e.id, std::move(hooks));
    }
}

}  // namespace core::windows
