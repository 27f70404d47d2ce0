/*
 * Picks the backup window's captions, hints and failure texts by backup mode: 1 backup, 2 restore,
 * 3 delete, 4 configuration backup, 5 configuration restore. Texts that name the backup folder get
 * its display form from files::folderText. The refusal messages put notDone's line first, then the
 * caller's reason.
 */
#include "backup/texts/backup_texts.h"

#include <QDir>

#include "backup/files/backup_folder.h"

namespace backup::texts {

QString caption(int mode) {
    switch (mode) {
        case 1:
            return QStringLiteral("备份数据");
        case 2:
            return QStringLiteral("恢复数据");
        case 3:
            return QStringLiteral("删除数据");
        case 4:
            return QStringLiteral("系统配置备份");
        case 5:
            return QStringLiteral("系统配置恢复");
        default:
            // Any mode outside 1 to 5 still gets a caption, while hint and notDone give empty text
            // for it.
            return QStringLiteral("备份");
    }
}

QString hint(int mode, const QString& backupFolder) {
    const QString f = files::folderText(backupFolder);
    switch (mode) {
        case 1:
            return QStringLiteral("创建%1文件夹后进行数据保存!").arg(f);
        case 2:
            return QStringLiteral("选择年月后进行数据恢复!");
        case 3:
            return QStringLiteral("注意:请确认是否删除!");
        case 4:
            return QStringLiteral("创建%1文件夹后进行配置保存!").arg(f);
        case 5:
            return QStringLiteral("数据放在%1文件夹后进行配置恢复!").arg(f);
        default:
            return {};
    }
}

QString unitTypeRefused(int mode, const QString& refusal) {
    // Only a month backup (mode 1) adds that the earlier file is unchanged. For mode 2 the text
    // reads "数据未能恢复，数据库未作改动。", a newline, then the refusal and the advice.
    const QString kept = mode == 1 ? QStringLiteral("原有的备份文件没有改动，") : QString();
    return QStringLiteral("%1\n%2，每次检测的记录长度无从得知。%3请在检测设置中改正分机类型。")
        .arg(notDone(mode), refusal, kept);
}

QString recordRefused(const QString& refusal) {
    return QStringLiteral("%1\n%2。原有的备份文件没有改动。").arg(monthNotBackedUp(), refusal);
}

QString notDone(int mode) {
    switch (mode) {
        case 1:
            return monthNotBackedUp();
        case 2:
            return monthNotRestored();
        case 3:
            return monthNotDeleted();
        case 4:
            return configNotBackedUp();
        case 5:
            return configNotRestored();
        default:
            return {};
    }
}

QString createFolder(const QString& backupFolder) {
    return QStringLiteral("请创建%1固定文件夹！").arg(files::folderText(backupFolder));
}

QString backupWritten(const QString& backupFolder) {
    return QStringLiteral("数据备份已成功在%1文件夹里！").arg(files::folderText(backupFolder));
}

QString noConfigInFolder(const QString& backupFolder) {
    return QStringLiteral("%1文件夹没有所选配置文件,请核对是否为该文件夹!")
        .arg(files::folderText(backupFolder));
}

QString configFileNotKept(const QString& stationFile, const QString& cause) {
    // The station file's path is shown with the platform's separators, because the keeper may need
    // to find it by hand.
    return QStringLiteral("配置已恢复，但无法把配置文件复制到%1：%2。请重新启动测温软件！")
        .arg(QDir::toNativeSeparators(stationFile), cause);
}

}  // namespace backup::texts
