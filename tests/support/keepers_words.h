// Whether a message meant for a keeper (a message box, a line on stderr)
// speaks the keeper's words: the cause in Chinese, no SQL statement and none
// of the database engine's or the C library's English.
#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <algorithm>

namespace testsupport {

// A blank after a full-width mark ("：", "。", "）"…): a box's lines joined
// carelessly, as a mark carries its own space in Chinese text.
inline bool blankAfterFullWidthMark(const QString& text) {
    static const QRegularExpression blank(QStringLiteral(
        "[\\x{3000}-\\x{303F}\\x{FF01}-\\x{FF0F}\\x{FF1A}-\\x{FF20}\\x{FF3B}-\\x{FF40}"
        "\\x{FF5B}-\\x{FF65}][ \\t]"));
    return text.contains(blank);
}

// An ASCII colon after a Chinese word ("不会覆盖: …", "未知的选项: …"): a
// Chinese sentence takes the full-width mark. (An ASCII comma may stand in
// what the keeper types, "分机=字,字", so commas are left to the texts.)
inline bool asciiColonAfterChinese(const QString& text) {
    static const QRegularExpression colon(QStringLiteral("[\\x{4E00}-\\x{9FFF}]:"));
    return text.contains(colon);
}

// `names` are the paths and names (a table's) the message may carry, taken
// out before the check; a word of three Latin letters or more anywhere else
// fails it, and so do a blank after a full-width mark and an ASCII colon
// after a Chinese word.
inline ::testing::AssertionResult inKeepersWords(const QString& text,
                                                 const QStringList& names = {}) {
    QString rest = text;
    // The longest first: a name that begins another (a database, its
    // journal) would leave the other's tail.
    QStringList longestFirst = names;
    std::stable_sort(longestFirst.begin(), longestFirst.end(),
                     [](const QString& a, const QString& b) { return a.size() > b.size(); });
    for (const QString& n : longestFirst)
        if (!n.isEmpty()) rest.remove(QDir::toNativeSeparators(n));
    bool chinese = false;
    for (const QChar c : rest)
        chinese = chinese || (c.unicode() >= 0x4E00 && c.unicode() <= 0x9FFF);
    if (!chinese) return ::testing::AssertionFailure() << "no Chinese in: " << text.toStdString();
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("[A-Za-z]{3,}")).match(rest);
    if (m.hasMatch())
        return ::testing::AssertionFailure()
               << "\"" << m.captured().toStdString() << "\" in: " << text.toStdString();
    if (blankAfterFullWidthMark(text))
        return ::testing::AssertionFailure()
               << "a blank after a full-width mark in: " << text.toStdString();
    if (asciiColonAfterChinese(rest))
        return ::testing::AssertionFailure()
               << "an ASCII colon after a Chinese word in: " << text.toStdString();
    return ::testing::AssertionSuccess();
}

}  // namespace testsupport
