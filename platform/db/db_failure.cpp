/*
 * Turns a database failure, or any other exception, into Chinese text a keeper may be shown.
 * messageOf builds the message a DbError carries from its kind, file and cause. failureText builds
 * the longer dialog text: the cause, the file on its own line, and what to do. causeText and
 * shortCause give only the cause. The same phrase constants serve every function, so one kind
 * reads alike in a message, a dialog and a short cause.
 */
#include "platform/db/db_failure.h"

#include <QDir>
#include <QFileInfo>
#include <new>
#include <stdexcept>

#include "platform/db/connection.h"

namespace db {

namespace {

QString shownPath(const DbError& e) {
    // With no path on the error, the fixed name stands in; a given path is shown with the
    // platform's separators.
    return e.path().isEmpty() ? QStringLiteral("GrainInfor.mdb")
                              : QDir::toNativeSeparators(e.path());
}

// A file refused for having no bytes: told as what it is, not as damage
// somewhere inside a database.
bool emptyFile(const DbError& e) {
    // True only for Damaged with a path that names an existing regular file of zero bytes; a
    // missing file, a folder or an error without a path stays plain damage.
    const QFileInfo file(e.path());
    return e.kind() == ErrorKind::Damaged && !e.path().isEmpty() && file.isFile() &&
           file.size() == 0;
}

}  // namespace

// The cause follows the kind's phrase after a Chinese comma, then the file in parentheses. For
// example, DiskFull with cause "x" and path "/s/a.db" gives kDiskFullText +
// "，数据库文件不能写入，x（/s/a.db）". For Other the cause is the whole text; for TableMissing it is spliced
// in as the table's name and the file is left off.
QString messageOf(ErrorKind kind, const QString& path, const QString& cause) {
    QString text;
    switch (kind) {
        case ErrorKind::Missing:
            text = QStringLiteral("找不到数据库文件");
            break;
        case ErrorKind::Locked:
            text = kLockedText;
            break;
        case ErrorKind::WrongKey:
            text =
                QStringLiteral("无法读取数据库文件，数据库密钥不对，或者该文件不是本系统的数据库");
            break;
        case ErrorKind::NoAccess:
            text = kNoAccessText;
            break;
        case ErrorKind::TableMissing:
            text = QStringLiteral("数据库文件缺少数据表%1").arg(cause);
            break;
        case ErrorKind::Damaged:
            text = kDamagedText;
            break;
        case ErrorKind::ReadOnly:
            text = kReadOnlyText;
            break;
        case ErrorKind::DiskFull:
            text = kDiskFullText + QStringLiteral("，数据库文件不能写入");
            break;
        case ErrorKind::RowChanged:
            text = kRowChangedText;
            break;
        case ErrorKind::Other:
            text = cause;
            break;
    }
    if (kind == ErrorKind::TableMissing) return text;  // the file stands beside it where shown
    if (kind != ErrorKind::Other && !cause.isEmpty()) text += QStringLiteral("，") + cause;
    return path.isEmpty() ? text
                          : text + QStringLiteral("（%1）").arg(QDir::toNativeSeparators(path));
}

// Each kind gives its phrase, the file on a line of its own, then advice after a blank line.
// TableMissing reuses the message, which already names the table. Other shows only the message,
// with no file.
QString failureText(const DbError& e) {
    const QString path = shownPath(e);
    switch (e.kind()) {
        case ErrorKind::Locked:
            return kLockedText + QStringLiteral("：\n%1\n\n请关闭占用它的程序后再试。").arg(path);
        case ErrorKind::Damaged:
            if (emptyFile(e))
                return kEmptyText + QStringLiteral(
                                        "：\n%1\n\n"
                                        "它不是可以使用的数据库（可能在复制或保存时被截断），"
                                        "程序没有改动它。请从备份恢复数据库。")
                                        .arg(path);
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
            return QStringLiteral("%1：\n%2").arg(e.message(), path);
        case ErrorKind::Other:
            break;
    }
    return QStringLiteral("数据库操作失败：\n%1").arg(e.message());
}

QString failureText(const std::exception& e) {
    // Any exception that is not a DbError is told through causeText.
    if (const auto* d = dynamic_cast<const DbError*>(&e)) return failureText(*d);
    return QStringLiteral("操作失败：\n%1").arg(causeText(e));
}

QString causeText(const std::exception& e) {
    // A DbError's message is already the keeper's words and is returned unchanged.
    if (const auto* d = dynamic_cast<const DbError*>(&e)) return d->message();
    if (dynamic_cast<const std::bad_alloc*>(&e)) return QStringLiteral("内存不足");
    // The stand-ins of the runtime's own failures, in its words.
    if (dynamic_cast<const std::out_of_range*>(&e)) return QStringLiteral("下标越界");
    if (dynamic_cast<const std::overflow_error*>(&e)) return QStringLiteral("溢出");
    const QString text = QString::fromUtf8(e.what());
    // The station's own messages are Chinese; a text without a Chinese
    // character is a library's or the program's note to its developer.
    for (const QChar c : text)
        if (c.unicode() >= 0x2E80) return text;
    // A text with no character at or above that code point, an empty what() included, is replaced
    // by this general phrase.
    return QStringLiteral("程序内部错误，操作未能完成");
}

// The sentence of what was not done comes first, then a blank line, then the cause; an empty one
// leaves the cause alone.
QString failureText(const QString& notDone, const std::exception& e) {
    const QString cause = failureText(e);
    return notDone.isEmpty() ? cause : notDone + QStringLiteral("\n\n") + cause;
}

// Only the phrase of the kind, with no file and no advice. Missing, WrongKey, TableMissing and
// Other give "".
QString shortCause(const DbError& e) {
    switch (e.kind()) {
        case ErrorKind::Locked:
            return kLockedText;
        case ErrorKind::DiskFull:
            return kDiskFullText;
        case ErrorKind::Damaged:
            return emptyFile(e) ? kEmptyText : kDamagedText;
        case ErrorKind::RowChanged:
            return kRowChangedText;
        case ErrorKind::ReadOnly:
            return kReadOnlyText;
        case ErrorKind::NoAccess:
            return kNoAccessText;
        default:
            return {};
    }
}

}  // namespace db
