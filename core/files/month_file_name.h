// Names of month backup files: "<yyyy年mm月>cwsj.sbf" in the backup folder.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

namespace core::files {

// "yyyy年mm月": fixed widths, so sorted texts are in calendar order.
QString monthText(const QDate& date);
// True for a well-formed month text ("2024年06月"); the only texts a file
// name or a query is ever made from.
bool isMonthText(const QString& text);
// First day of the month of a month text; invalid when it is none.
QDate monthStart(const QString& monthText);

// "2024年06月cwsj.sbf"; empty for a text that is not a month text.
QString monthFileName(const QString& monthText);
// The month text of a file name "<yyyy年mm月>cwsj.sbf" (any letter case);
// empty for any other name.
QString monthOfFileName(const QString& fileName);

}  // namespace core::files
