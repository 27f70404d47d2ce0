/*
 * Flattens a message of several lines into one line, and escapes control and separator characters
 * in a quoted value, so that either fits on a single terminal or log line.
 */
#include "platform/one_line.h"

#include <QStringList>

namespace platform {

namespace {

// CJK punctuation (、。〈〉「」…) and the full-width forms of ASCII marks (：，！？（）).
bool endsInFullWidthMark(const QString& s) {
    if (s.isEmpty()) return false;
    const char16_t c = s.back().unicode();
    // The first range is the CJK symbols and punctuation block; the others are the full-width
    // punctuation forms, leaving out full-width digits and letters.
    return (c >= 0x3000 && c <= 0x303F) || (c >= 0xFF01 && c <= 0xFF0F) ||
           (c >= 0xFF1A && c <= 0xFF20) || (c >= 0xFF3B && c <= 0xFF40) ||
           (c >= 0xFF5B && c <= 0xFF65);
}

}  // namespace

QString oneLine(const QString& text) {
    QString out;
    for (const QString& raw : text.split(QLatin1Char('\n'))) {
        // simplified() also folds runs of inner whitespace into one space.
        const QString line = raw.simplified();
        if (line.isEmpty()) continue;
        // "a" then "b" gives "a b"; "错误：" then "x" gives "错误：x".
        if (!out.isEmpty() && !endsInFullWidthMark(out)) out += QLatin1Char(' ');
        out += line;
    }
    return out;
}

QString escapedControls(const QString& text) {
    QString out;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        const QChar::Category kind = c.category();
        if (kind != QChar::Other_Control && kind != QChar::Separator_Line &&
            kind != QChar::Separator_Paragraph) {
            out += c;
        } else if (u == '\n') {
            out += QStringLiteral("\\n");
        } else if (u == '\r') {
            out += QStringLiteral("\\r");
        } else if (u == '\t') {
            out += QStringLiteral("\\t");
        } else if (u <= 0xFF) {
            out += QStringLiteral("\\x%1").arg(int(u), 2, 16, QLatin1Char('0'));
        } else {
            out += QStringLiteral("\\u%1").arg(int(u), 4, 16, QLatin1Char('0'));
        }
    }
    return out;
}

}  // namespace platform
