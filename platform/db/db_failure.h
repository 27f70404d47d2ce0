// The keeper's words for a database failure met while the station runs: a
// window action that cannot read or write says why and the station goes on.
#pragma once

#include <QString>
#include <exception>

namespace db {

class DbError;

inline const QString kLockedText = QStringLiteral("数据库文件正被其他程序占用");

// The cause first ("数据库文件正被其他程序占用" for a lock), then the file.
QString failureText(const DbError& e);
// A DbError as above; any other failure with its own description.
QString failureText(const std::exception& e);

}  // namespace db
