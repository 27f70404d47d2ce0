// The backup window's one instance and its registration with the program.
//
//     core::shared().BackupMode = 2;
//     backup::forms::FrmSChuL().exec();
#pragma once

namespace backup {
class FrmSChuL;

namespace forms {

::backup::FrmSChuL& FrmSChuL();
bool FrmSChuLLoaded();
void unloadFrmSChuL();

}  // namespace forms

// Makes the backup window available to the main window, the password window
// and the measurement window (menu items 数据备份, 数据恢复, 数据删除,
// 配置备份, 配置恢复 and the toolbar's bf and hf).
void registerBackupWindows();

}  // namespace backup
