// The backup windows' hints and messages. Where the keeper is told about the
// data folder, the text names the configured backup folder.
#pragma once

#include <QString>

namespace backup::texts {

QString caption(int backupMode);
QString hint(int backupMode, const QString& backupFolder);

// Month operations.
inline QString workFileMissing() {
    return QStringLiteral("临时文件未找到!");
}
// The delete's question names the storehouse and the month it removes.
inline QString confirmDelete(const QString& house, const QString& month) {
    return QStringLiteral("你是否确定要删除该月数据!\n仓号：%1  月份：%2").arg(house, month);
}
inline QString attention() {
    return QStringLiteral("注意!");
}
QString createFolder(const QString& backupFolder);  // 请创建…固定文件夹！
inline QString workTableEmpty() {
    return QStringLiteral("数据库为空");
}
inline QString replaceOldBackup() {
    return QStringLiteral("此月数据已有备份！是否更新备份？");
}
QString backupWritten(const QString& backupFolder);  // 数据备份已成功在…文件夹里！
inline QString noBackupOfMonth() {
    return QStringLiteral("此月数据没有备份！");
}
// What an operation of the backup window left undone, told before the cause
// (core::windows::showFailure): by the backup mode, 1 to 5.
QString notDone(int backupMode);
inline QString monthNotBackedUp() {
    return QStringLiteral("数据未能备份。");
}
inline QString monthNotRestored() {
    return QStringLiteral("数据未能恢复，数据库未作改动。");
}
inline QString monthNotDeleted() {
    return QStringLiteral("数据未能删除，数据库未作改动。");
}
// A month backup or restore refused before anything is read or written, as
// the unit type gives no record size: what was not done, then why (the
// refusal naming the table, column and value), and what stays.
QString unitTypeRefused(int backupMode, const QString& refusal);
// A month backup refused before anything is written, as a record of the
// month holds no readings the file could carry: what was not done, why (the
// refusal naming the storehouse, the measurement and the column), and that
// the earlier backup file stays.
QString recordRefused(const QString& refusal);
inline QString restoreDone() {
    return QStringLiteral("数据恢复完毕！");
}

// Configuration.
inline QString configFileMissing() {
    return QStringLiteral("配置文件未找到!");
}
inline QString configSaved() {
    return QStringLiteral("数据保存完毕!");
}
QString noConfigInFolder(const QString& backupFolder);
inline QString configRestored() {
    return QStringLiteral("恢复完毕,请重新启动测温软件!");
}
inline QString configNotBackedUp() {
    return QStringLiteral("配置未能备份。");
}
// The restore's write failed and was rolled back.
inline QString configNotRestored() {
    return QStringLiteral("配置未能恢复，数据库未作改动。");
}
// The tables are restored; the station folder's copy of the file is not,
// for `cause`.
QString configFileNotKept(const QString& stationFile, const QString& cause);

}  // namespace backup::texts
