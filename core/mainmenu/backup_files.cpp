/*
 * Checks whether the backup folder holds any *.sbf file, counting an empty path or a missing
 * folder as none, and builds the restore prompt that names that folder with native separators.
 */
#include "core/mainmenu/backup_files.h"

#include <QDir>

namespace core::mainwin {

bool Cayn(const QString& backupFolder) {
    if (backupFolder.isEmpty()) return false;
    QDir dir(backupFolder);
    if (!dir.exists()) return false;
    dir.setFilter(QDir::Files);
    dir.setNameFilters({QStringLiteral("*.sbf")});
    return !dir.entryList().isEmpty();
}

QString restoreQuestion(const QString& backupFolder) {
    return QStringLiteral("请确认%1文件夹有你所要的数据！")
        .arg(QDir::toNativeSeparators(backupFolder));
}

}  // namespace core::mainwin
