#include "config/config_windows.h"

#include "config/windows/Form10.h"
#include "config/windows/Form3.h"
#include "config/windows/FrmWZ.h"
#include "core/windows/form_slot.h"
#include "core/windows/window_openers.h"

namespace config {

namespace {

using core::windows::FormSlot;

template <class W>
FormSlot<W>& slot() {
    static auto* s = new FormSlot<W>;
    return *s;
}

// Shown modally, then unloaded: every showing loads the window afresh.
template <class W>
void showModal(W& (*get)(), void (*unload)()) {
    get().exec();
    unload();
}

}  // namespace

namespace forms {

windows::Form3& Form3() {
    return slot<windows::Form3>().get(core::shared());
}
bool Form3Loaded() {
    return slot<windows::Form3>().loaded();
}
void unloadForm3() {
    slot<windows::Form3>().unload();
}

windows::Form10& Form10() {
    return slot<windows::Form10>().get(core::shared());
}
bool Form10Loaded() {
    return slot<windows::Form10>().loaded();
}
void unloadForm10() {
    slot<windows::Form10>().unload();
}

windows::FrmWZ& FrmWZ() {
    return slot<windows::FrmWZ>().get(core::shared());
}
bool FrmWZLoaded() {
    return slot<windows::FrmWZ>().loaded();
}
void unloadFrmWZ() {
    slot<windows::FrmWZ>().unload();
}

}  // namespace forms

void registerConfigWindows() {
    using core::windows::WindowHooks;
    using core::windows::WindowId;
    auto& o = core::windows::openers();

    WindowHooks form3;
    form3.showModal = [] { showModal(&forms::Form3, &forms::unloadForm3); };
    form3.unload = [] { forms::unloadForm3(); };
    o.registerWindow(WindowId::Form3, form3);

    WindowHooks form10;
    form10.showModal = [] { showModal(&forms::Form10, &forms::unloadForm10); };
    form10.unload = [] { forms::unloadForm10(); };
    o.registerWindow(WindowId::Form10, form10);

    WindowHooks wz;
    wz.showModal = [] { showModal(&forms::FrmWZ, &forms::unloadFrmWZ); };
    wz.unload = [] { forms::unloadFrmWZ(); };
    o.registerWindow(WindowId::FrmWZ, wz);
}

}  // namespace config
