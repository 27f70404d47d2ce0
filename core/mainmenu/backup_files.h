// Month backup files (<yyyy年mm月>cwsj.sbf) in the configured backup folder.
#pragma once

#include <QString>

namespace core::mainwin {

// Cayn: true when `backupFolder` holds at least one month backup file
// (*.sbf, any letter case). A missing or unreadable folder counts as none.
bool Cayn(const QString& backupFolder);

// The restore command's question, naming the configured backup folder.
QString restoreQuestion(const QString& backupFolder);

}  // namespace core::mainwin
