#include "settings/settings_windows.h"

#include "core/windows/form_slot.h"
#include "core/windows/window_openers.h"
#include "settings/windows/BaoJSZ.h"
#include "settings/windows/CanShuSZ.h"
#include "settings/windows/FrmTQ.h"
#include "settings/windows/SheZhiWS.h"

namespace settings {

namespace {

using core::windows::FormSlot;

template <class W>
FormSlot<W>& slot() {
    static auto* s = new FormSlot<W>;  // lives as long as the program
    return *s;
}

// Shows the window modally and unloads it when it closes, however it closed.
template <class W>
core::windows::WindowHooks modalHooks() {
    core::windows::WindowHooks h;
    h.showModal = [] {
        slot<W>().get().exec();
        slot<W>().unload();
    };
    h.unload = [] { slot<W>().unload(); };
    return h;
}

}  // namespace

namespace forms {

::settings::CanShuSZ& CanShuSZ() {
    return slot<::settings::CanShuSZ>().get();
}
bool CanShuSZLoaded() {
    return slot<::settings::CanShuSZ>().loaded();
}
void unloadCanShuSZ() {
    slot<::settings::CanShuSZ>().unload();
}

::settings::BaoJSZ& BaoJSZ() {
    return slot<::settings::BaoJSZ>().get();
}
bool BaoJSZLoaded() {
    return slot<::settings::BaoJSZ>().loaded();
}
void unloadBaoJSZ() {
    slot<::settings::BaoJSZ>().unload();
}

::settings::FrmTQ& FrmTQ() {
    return slot<::settings::FrmTQ>().get();
}
bool FrmTQLoaded() {
    return slot<::settings::FrmTQ>().loaded();
}
void unloadFrmTQ() {
    slot<::settings::FrmTQ>().unload();
}

::settings::SheZhiWS& SheZhiWS() {
    return slot<::settings::SheZhiWS>().get();
}
bool SheZhiWSLoaded() {
    return slot<::settings::SheZhiWS>().loaded();
}
void unloadSheZhiWS() {
    slot<::settings::SheZhiWS>().unload();
}

}  // namespace forms

void registerSettingsWindows() {
    using core::windows::WindowId;
    auto& o = core::windows::openers();
    o.registerWindow(WindowId::CanShuSZ, modalHooks<::settings::CanShuSZ>());
    o.registerWindow(WindowId::BaoJSZ, modalHooks<::settings::BaoJSZ>());
    o.registerWindow(WindowId::FrmTQ, modalHooks<::settings::FrmTQ>());
    o.registerWindow(WindowId::SheZhiWS, modalHooks<::settings::SheZhiWS>());
}

}  // namespace settings
