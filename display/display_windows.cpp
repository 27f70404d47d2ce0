#include "display/display_windows.h"

#include "core/windows/form_slot.h"
#include "core/windows/window_openers.h"

namespace display {

namespace {
core::windows::FormSlot<kuxz>& kuxzSlot() {
    static core::windows::FormSlot<kuxz> slot;
    return slot;
}
}  // namespace

namespace forms {
kuxz& kuxzWindow() { return kuxzSlot().get(); }
bool kuxzLoaded() { return kuxzSlot().loaded(); }
void unloadkuxz() { kuxzSlot().unload(); }
}  // namespace forms

void registerDisplayWindows() {
    core::windows::WindowHooks hooks;
    // Every showing loads it afresh.
    hooks.showModal = [] {
        forms::unloadkuxz();
        forms::kuxzWindow().exec();
    };
    hooks.showModeless = [] {
        forms::unloadkuxz();
        auto& w = forms::kuxzWindow();
        w.show();
        w.raise();
        w.activateWindow();
    };
    hooks.unload = [] { forms::unloadkuxz(); };
    core::windows::openers().registerWindow(core::windows::WindowId::kuxz, hooks);
}

std::shared_ptr<StorehouseDisplay> installStorehouseDisplay(core::windows::Form1& form) {
    core::SharedState& s = core::shared();
    auto view = std::make_shared<StorehouseDisplay>(form, s, s.section<DisplayState>());
    form.setStorehouseView(view);
    return view;
}

}  // namespace display
