/*
 * Converts between dates, month texts and month backup file names; every parse goes through one
 * anchored pattern and a QDate validity check, so the name builders accept only texts that name a
 * real month.
 */
#include "core/files/month_file_name.h"

#include <QRegularExpression>

namespace core::files {

namespace {

const QRegularExpression& monthPattern() {
    // Exactly four year digits and two month digits are required: "2024年6月" does not match.
    static const QRegularExpression re(QStringLiteral("^(\\d{4})年(\\d{2})月$"));
    return re;
}

}  // namespace

QString monthText(const QDate& date) {
    return date.toString(QStringLiteral("yyyy年MM月"));
}

QDate monthStart(const QString& text) {
    const auto m = monthPattern().match(text);
    if (!m.hasMatch()) return {};
    return QDate(m.captured(1).toInt(), m.captured(2).toInt(), 1);  // invalid for month 00 or 13
}

bool isMonthText(const QString& text) {
    return monthStart(text).isValid();
}

QString monthFileName(const QString& text) {
    if (!isMonthText(text)) return {};
    // The tail is always added in lower case.
    return text + QStringLiteral("cwsj.sbf");
}

QString monthOfFileName(const QString& fileName) {
    static const QString kTail = QStringLiteral("cwsj.sbf");
    // Only the tail is compared in any letter case: "2024年06月CWSJ.SBF" gives "2024年06月", while the
    // month part must still match exactly.
    if (!fileName.endsWith(kTail, Qt::CaseInsensitive)) return {};
    const QString month = fileName.left(fileName.size() - kTail.size());
    return isMonthText(month) ? month : QString();
}

}  // namespace core::files
