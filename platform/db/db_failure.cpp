#include "platform/db/db_failure.h"

#include <QDir>

#include "platform/db/connection.h"

namespace db {

namespace {

QString shownPath(const DbError& e) {
    return e.path().isEmpty() ? QStringLiteral("GrainInfor.mdb")
                              : QDir::toNativeSeparators(e.path());
}

}  // namespace

QString failureText(const DbError& e) {
    const QString path = shownPath(e);
    switch (e.kind()) {
        case ErrorKind::Locked:
            return kLockedText + QStringLiteral("：\n%1\n\n请关闭占用它的程序后再试。").arg(path);
        case ErrorKind::Damaged:
            return kDamagedText +
                   QStringLiteral("，无法读取：\n%1\n\n请从备份恢复数据库。").arg(path);
        case ErrorKind::WrongKey:
            return QStringLiteral(
                       "无法读取数据库文件：\n%1\n\n设置中的数据库密钥不对，或者该文件已损坏。")
                .arg(path);
        case ErrorKind::NoAccess:
            return kNoAccessText + QStringLiteral(
                                       "：\n%1\n\n文件还在，但当前用户没有读取它的权限。"
                                       "请检查该文件的权限（所有者和读写权限）。")
                                       .arg(path);
        case ErrorKind::ReadOnly:
            return QStringLiteral(
                       "数据库文件不能写入：\n%1\n\n请检查该文件和站点文件夹的写入权限。")
                .arg(path);
        case ErrorKind::DiskFull:
            return kDiskFullText +
                   QStringLiteral("，数据库文件不能写入：\n%1\n\n请清理磁盘后再试。").arg(path);
        case ErrorKind::RowChanged:
            return kRowChangedText +
                   QStringLiteral("：\n%1\n\n请关闭窗口，重新打开后再试。").arg(path);
        case ErrorKind::Missing:
            return QStringLiteral("找不到数据库文件：\n%1").arg(path);
        case ErrorKind::TableMissing:
            return QStringLiteral("数据库文件缺少数据表：\n%1\n\n%2").arg(path, e.message());
        case ErrorKind::Other:
            break;
    }
    return QStringLiteral("数据库操作失败：\n%1").arg(e.message());
}

QString failureText(const std::exception& e) {
    if (const auto* d = dynamic_cast<const DbError*>(&e)) return failureText(*d);
    return QStringLiteral("操作失败：\n%1").arg(QString::fromLocal8Bit(e.what()));
}

QString failureText(const QString& notDone, const std::exception& e) {
    const QString cause = failureText(e);
    return notDone.isEmpty() ? cause : notDone + QStringLiteral("\n\n") + cause;
}

QString shortCause(const DbError& e) {
    switch (e.kind()) {
        case ErrorKind::Locked:
            return kLockedText;
        case ErrorKind::DiskFull:
            return kDiskFullText;
        case ErrorKind::Damaged:
            return kDamagedText;
        case ErrorKind::RowChanged:
            return kRowChangedText;
        case ErrorKind::ReadOnly:
            return QStringLiteral("数据库文件不能写入");
        case ErrorKind::NoAccess:
            return kNoAccessText;
        default:
            return {};
    }
}

}  // namespace db
