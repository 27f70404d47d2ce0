#include "core/windows/window_openers.h"

namespace core::windows {

WindowOpeners& WindowOpeners::instance() {
    static WindowOpeners* o = new WindowOpeners;  // lives as long as the program
    return *o;
}

void WindowOpeners::registerWindow(WindowId id, WindowHooks hooks) {
    hooks_[id] = std::move(hooks);
    emit availabilityChanged();
}

void WindowOpeners::unregisterWindow(WindowId id) {
    hooks_.erase(id);
    emit availabilityChanged();
}

void WindowOpeners::setReportBuilders(ReportBuilders b) {
    reports_ = std::move(b);
    emit availabilityChanged();
}

bool WindowOpeners::canShowModal(WindowId id) const {
    auto it = hooks_.find(id);
    return it != hooks_.end() && it->second.showModal;
}

bool WindowOpeners::canShowModeless(WindowId id) const {
    auto it = hooks_.find(id);
    return it != hooks_.end() && it->second.showModeless;
}

void WindowOpeners::showModal(WindowId id) {
    auto it = hooks_.find(id);
    if (it == hooks_.end() || !it->second.showModal) return;
    auto f = it->second.showModal;  // the window may re-register while shown
    f();
}

void WindowOpeners::showModeless(WindowId id) {
    auto it = hooks_.find(id);
    if (it == hooks_.end() || !it->second.showModeless) return;
    auto f = it->second.showModeless;
    f();
}

void WindowOpeners::unload(WindowId id) {
    auto it = hooks_.find(id);
    if (it == hooks_.end() || !it->second.unload) return;
    auto f = it->second.unload;
    f();
}

void WindowOpeners::clear() {
    hooks_.clear();
    reports_ = {};
    emit availabilityChanged();
}

}  // namespace core::windows
