#include "backup/backup_windows.h"

#include "core/windows/window_openers.h"

namespace backup::forms {

ORVA_WINDOW_SLOT(::backup::FrmSChuL, FrmSChuL)

}  // namespace backup::forms

namespace backup {

void registerBackupWindows() {
    using core::windows::Opens;
    using core::windows::WindowId;
    core::windows::registerWindows({
        {WindowId::FrmSChuL, Opens::Modal, []() -> QWidget& { return forms::FrmSChuL(); },
         forms::unloadFrmSChuL},
    });
}

}  // namespace backup
