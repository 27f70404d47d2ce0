// The backup window's accessors and its registration with the program.
//
//     core::shared().BackupMode = 2;
//     backup::forms::FrmSChuL().exec();
#pragma once

#include "backup/windows/FrmSChuL.h"
#include "core/windows/window_slot.h"

namespace backup {
class mdbtodat;
class dattomdb;
struct MonthWriteVariables;
struct MonthReadVariables;
}  // namespace backup

namespace backup::forms {

ORVA_WINDOW_ACCESSORS(::backup::FrmSChuL, FrmSChuL)
ORVA_WINDOW_ACCESSORS(::backup::mdbtodat, mdbtodat)
ORVA_WINDOW_ACCESSORS(::backup::dattomdb, dattomdb)
// The month file's writer and reader are opened by the backup window, which
// sets their month, points and folder here.
::core::windows::WindowSlot<::backup::mdbtodat, ::backup::MonthWriteVariables>& mdbtodatSlot();
::core::windows::WindowSlot<::backup::dattomdb, ::backup::MonthReadVariables>& dattomdbSlot();

}  // namespace backup::forms

namespace backup {

// Makes the backup window available to the main window ("数据备份",
// "数据恢复", "数据删除", toolbar "bf" and "hf"), the password window and the
// measurement window ("配置备份", "配置恢复").
void registerBackupWindows();

}  // namespace backup
