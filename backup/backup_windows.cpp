/*
 * Defines the slots behind the backup accessors, the month writer's and reader's slots also
 * holding MonthWriteVariables and MonthReadVariables. It registers all three windows with
 * core::windows as modal, each with its accessor and unload function; only the two month entries
 * carry the trailing true.
 */
#include "backup/backup_windows.h"

#include "backup/windows/dattomdb.h"
#include "backup/windows/mdbtodat.h"
#include "core/windows/window_openers.h"

namespace backup::forms {

ORVA_WINDOW_SLOT(::backup::FrmSChuL, FrmSChuL)
ORVA_WINDOW_SLOT(::backup::mdbtodat, mdbtodat, ::backup::MonthWriteVariables)
ORVA_WINDOW_SLOT(::backup::dattomdb, dattomdb, ::backup::MonthReadVariables)

}  // namespace backup::forms

namespace backup {

void registerBackupWindows() {
    using core::windows::Opens;
    using core::windows::WindowId;
    core::windows::registerWindows({
        {WindowId::FrmSChuL, Opens::Modal, []() -> QWidget& { return forms::FrmSChuL(); },
         forms::unloadFrmSChuL},
        // Each month backup or restore loads its writer or reader afresh.
        {WindowId::mdbtodat, Opens::Modal, []() -> QWidget& { return forms::mdbtodat(); },
         forms::unloadmdbtodat, true},
        {WindowId::dattomdb, Opens::Modal, []() -> QWidget& { return forms::dattomdb(); },
         forms::unloaddattomdb, true},
    });
}

}  // namespace backup
