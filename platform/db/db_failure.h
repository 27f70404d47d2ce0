// The keeper's words for a database failure met while the station runs: a
// window action that cannot read or write says why and the station goes on.
#pragma once

#include <QString>
#include <exception>

namespace db {

class DbError;
enum class ErrorKind;

inline const QString kLockedText = QStringLiteral("数据库文件正被其他程序占用");
inline const QString kDiskFullText = QStringLiteral("磁盘空间不足");
inline const QString kDamagedText = QStringLiteral("数据库文件已损坏");
// A keyed database file of no bytes, cut short while copied or saved: no
// database, refused as it is (Connection::open).
inline const QString kEmptyText = QStringLiteral("数据库文件是空的（0 字节）");
inline const QString kNoAccessText = QStringLiteral("没有读取数据库文件的权限");
inline const QString kRowChangedText = QStringLiteral("该记录已被其他程序修改或删除");
inline const QString kReadOnlyText = QStringLiteral("数据库文件不能写入");
// A failure of the program itself (a statement it built wrongly): the keeper
// can only report it.
inline const QString kInternalText = QStringLiteral("程序内部错误，数据库操作未能完成");

// A DbError's message: the cause of `kind` in the keeper's words, `cause`
// after it (for ErrorKind::Other it is the whole cause, for TableMissing the
// table), then the file: "数据库文件不能写入（/srv/station/GrainInfor.mdb）".
// A missing table's message leaves the file to the text around it.
QString messageOf(ErrorKind kind, const QString& path, const QString& cause = QString());

// The cause first ("数据库文件正被其他程序占用" for a lock), then the file.
// The one text of a database file of no bytes, for the station's start, its
// windows and every tool alike.
QString failureText(const DbError& e);
// A DbError as above; any other failure with its own description.
QString failureText(const std::exception& e);
// The cause alone, for a line that says what failed beside it: a DbError's
// message; the keeper's words for the runtime's own failures (memory, an
// index out of range); a failure's own description when it is the station's
// (Chinese); "程序内部错误…" for a note meant for a developer.
QString causeText(const std::exception& e);
// What an action did not do, then why, for a window action whose writes were
// all rolled back: "仓房未能删除，数据库未作改动。", a blank line, failureText(e).
QString failureText(const QString& notDone, const std::exception& e);

// The cause in a few words, for a list that names what failed beside it
// ("1号仓（磁盘空间不足）"): the causes the keeper can act on; "" for others.
QString shortCause(const DbError& e);

}  // namespace db
