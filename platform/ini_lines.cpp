/*
 * Splits an ini text into numbered lines and sorts each into blank, comment, section, entry or
 * bad, following QSettings' reader. An entry whose value goes on past a line end takes the
 * following lines into the same IniLine, so those lines get no entries of their own. writtenValues
 * writes the section and entry lines again with each value replaced by that entry's index in the
 * list. It reads this text with readIniBytes and maps each key QSettings reports back to the raw
 * value at that index.
 */
#include "platform/ini_lines.h"

#include <QStringList>
#include <QVariantMap>

#include "platform/ini_in_memory.h"

namespace platform {

namespace {

// Tab is the only control character allowed. A "\r" inside a line counts, because iniLines chops
// only the one at its end.
bool hasControl(const QString& line) {
    for (const QChar c : line)
        if (c.category() == QChar::Other_Control && c != QLatin1Char('\t')) return true;
    return false;
}

// The part of a line QSettings reads, followed as its reader does: a
// backslash escapes the next character (at the end, the line break: the
// value goes on), a quote opens or closes, a ";" outside quotes ends the
// line. *quoted carries over a continued line; true when the line goes on.
bool scanLine(QStringView part, bool* quoted) {
    for (qsizetype i = 0; i < part.size(); ++i) {
        const QChar c = part[i];
        if (c == QLatin1Char('\\')) {
            // A backslash skips the character after it, so an escaped quote or ";" changes
            // nothing. One at the very end ("a\" with size 2) returns true: the value continues.
            if (++i == part.size()) return true;
        } else if (c == QLatin1Char('"')) {
            *quoted = !*quoted;
        } else if (c == QLatin1Char(';') && !*quoted) {
            return false;
        }
    }
    return false;
}

// Blanks and tabs, all QSettings drops around a value.
QString withoutBlanksAround(const QString& s) {
    // Only space and tab, unlike trimmed(), which also drops other whitespace.
    const auto blank = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); };
    qsizetype from = 0, to = s.size();
    while (from < to && blank(s[from])) ++from;
    while (to > from && blank(s[to - 1])) --to;
    return s.mid(from, to - from);
}

}  // namespace

QList<IniLine> iniLines(const QString& text) {
    QStringList physical = text.split(QLatin1Char('\n'));
    for (QString& line : physical)
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
    QList<IniLine> lines;
    for (int i = 0; i < physical.size(); ++i) {
        IniLine l;
        l.number = i + 1;
        // The trimmed line decides the kind. The untrimmed one is used for the control check and
        // for the value.
        const QString line = physical.at(i).trimmed();
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        bool quoted = false;
        if (line.isEmpty()) {
            l.kind = IniLine::Kind::Blank;
        } else if (line.startsWith(QLatin1Char(';'))) {
            // Not scanned, so quotes or a trailing backslash in it never make it bad.
            l.kind = IniLine::Kind::Comment;  // skipped whole
        } else if (hasControl(physical.at(i))) {
            l.kind = IniLine::Kind::Bad;
        } else if (line.startsWith(QLatin1Char('#'))) {
            const bool goesOn = scanLine(line, &quoted);
            l.kind = goesOn || quoted ? IniLine::Kind::Bad : IniLine::Kind::Comment;
        } else if (line.startsWith(QLatin1Char('['))) {
            // The size check needs something between the brackets: "[]" is bad.
            const bool closed = line.endsWith(QLatin1Char(']')) && line.size() >= 3 &&
                                !line.contains(QLatin1Char('"')) &&
                                !line.contains(QLatin1Char(';'));
            l.kind = closed ? IniLine::Kind::Section : IniLine::Kind::Bad;
            l.key = line;
        } else if (eq <= 0 || line.left(eq).contains(QLatin1Char('"')) ||
                   line.left(eq).contains(QLatin1Char(';'))) {
            // eq is -1 when there is no "=" and 0 when the key is empty; both are bad.
            l.kind = IniLine::Kind::Bad;
        } else {
            l.kind = IniLine::Kind::Entry;
            l.key = line.left(eq);
            // The value as the line holds it: only blanks and tabs are dropped.
            QString part = physical.at(i).mid(physical.at(i).indexOf(QLatin1Char('=')) + 1);
            QString value = part;
            // Advancing i here consumes the continued lines; number keeps the first. For example,
            // "k=a\" then "b" gives the value "a\" newline "b". quoted carries from one line to
            // the next.
            while (scanLine(part, &quoted) && i + 1 < physical.size()) {
                part = physical.at(++i);
                if (hasControl(part)) l.kind = IniLine::Kind::Bad;
                value += QLatin1Char('\n') + part;
            }
            if (quoted) l.kind = IniLine::Kind::Bad;
            l.value = withoutBlanksAround(value);
        }
        lines.append(l);
    }
    return lines;
}

bool writtenValues(const QList<IniLine>& lines, QHash<QString, QString>* values, QString* why) {
    values->clear();
    // Comment, blank and bad lines are left out. Values are list indexes, not line numbers.
    QByteArray numbered;
    for (int i = 0; i < lines.size(); ++i) {
        const IniLine& l = lines.at(i);
        if (l.kind == IniLine::Kind::Section) numbered += l.key.toUtf8() + '\n';
        if (l.kind == IniLine::Kind::Entry)
            numbered += l.key.toUtf8() + '=' + QByteArray::number(i) + '\n';
    }
    QVariantMap read;
    bool wellFormed = false;
    if (!readIniBytes(numbered, &read, &wellFormed, why)) return false;
    for (auto it = read.cbegin(); it != read.cend(); ++it) {
        bool ok = false;
        const int i = it.value().toString().toInt(&ok);
        // An index that does not parse or is out of range is skipped.
        if (ok && i >= 0 && i < lines.size()) values->insert(it.key(), lines.at(i).value);
    }
    return true;
}

}  // namespace platform
