#include "backup/backup_windows.h"

#include "backup/windows/FrmSChuL.h"
#include "core/state/shared_state.h"
#include "core/windows/form_slot.h"
#include "core/windows/window_openers.h"

namespace backup {

namespace {

core::windows::FormSlot<::backup::FrmSChuL>& slot() {
    static auto* s = new core::windows::FormSlot<::backup::FrmSChuL>;
    return *s;
}

}  // namespace

namespace forms {

::backup::FrmSChuL& FrmSChuL() {
    return slot().get(core::shared());
}
bool FrmSChuLLoaded() {
    return slot().loaded();
}
void unloadFrmSChuL() {
    slot().unload();
}

}  // namespace forms

void registerBackupWindows() {
    using core::windows::WindowId;
    core::windows::openers().registerWindow(WindowId::FrmSChuL,
                                            {.showModal = [] { forms::FrmSChuL().exec(); },
                                             .showModeless = {},
                                             .unload = [] { forms::unloadFrmSChuL(); }});
}

}  // namespace backup
