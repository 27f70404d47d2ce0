// Names of tables, columns and indexes written into SQL text. Values always
// bind as parameters; a name cannot, so it goes in quoted.
#pragma once

#include <QString>

namespace db {

// `name` as an SQL identifier: in double quotes, an inner quote doubled, so a
// name the file spells with blanks, a keyword or a quote still names itself.
QString quoteIdent(const QString& name);

}  // namespace db
