// Whether a message meant for a keeper (a message box, a line on stderr)
// speaks the keeper's words: the cause in Chinese, no SQL statement and none
// of the database engine's or the C library's English.
#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace testsupport {

// `names` are the paths and names (a table's) the message may carry, taken
// out before the check; a word of three Latin letters or more anywhere else
// fails it, and so does a blank after a full-width colon (a box's lines
// joined carelessly).
inline ::testing::AssertionResult inKeepersWords(const QString& text,
                                                 const QStringList& names = {}) {
    QString rest = text;
    for (const QString& n : names)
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
    // A box's lines made one: a full-width colon carries its own space.
    if (text.contains(QRegularExpression(QStringLiteral("\uFF1A[ \t]"))))
        return ::testing::AssertionFailure() << "a blank after \"：\" in: " << text.toStdString();
    return ::testing::AssertionSuccess();
}

}  // namespace testsupport
