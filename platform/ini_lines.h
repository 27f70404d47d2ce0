// The lines of an ini file as QSettings' reader groups them, for the
// settings check (platform/settings_file.h): a value whose line ends in a
// backslash goes on on the next line, a ";" outside quotes begins a comment,
// and a quote left open would swallow the lines after it into one value. A
// line QSettings would read otherwise than it looks is marked bad, and each
// value keeps the text the file holds, to be compared with what QSettings
// makes of it.
#pragma once

#include <QHash>
#include <QList>
#include <QString>

namespace platform {

struct IniLine {
    enum class Kind { Blank, Comment, Section, Entry, Bad };
    Kind kind = Kind::Blank;
    int number = 0;  // its first line in the file, from 1
    QString key;     // Section: the line; Entry: the text before the first "="
    // Entry: the text after it as the file holds it, the blanks and tabs
    // around it left out; a continued value keeps its backslashes and line
    // breaks.
    QString value;
};

// Bad: a control character other than a tab; a section line not closed by
// "]" or holding a quote or ";"; a line with no "=" after a key; a key with a
// quote or ";"; a quote left open at the end of a line (a comment line's
// too, where it begins with "#", which QSettings reads as any other line).
QList<IniLine> iniLines(const QString& text);

// The text each key's value has in the file (IniLine::value), under the key
// QSettings reads it by: the lines again, each value replaced by the number
// of its line, read by QSettings (the last line of a key, as it takes it).
// False, with the cause in *why, where the memory copy cannot be read
// (platform/ini_in_memory.h).
bool writtenValues(const QList<IniLine>& lines, QHash<QString, QString>* values, QString* why);

}  // namespace platform
