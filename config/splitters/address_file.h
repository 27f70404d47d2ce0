// Address files: a splitter's serials as a plain text file in the folder
// "地址" of the station, one serial per line written as eight blank-separated
// pairs, GBK text with CR LF line ends.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "config/splitters/serial_numbers.h"

namespace config::splitters {

inline const QString kAddressFolder = QStringLiteral("地址");

struct AddressPath {
    QString path;     // empty when refused
    QString message;  // why it was refused
};

// "<station>/地址/" + the storehouse name less its last character + "." + k +
// ".txt" ("12仓", 3 → "12.3.txt"). A name holding a path separator, or one
// that resolves outside the folder, is refused.
AddressPath AddressFilePath(const QString& stationFolder, const QString& houseName, int splitter);

// The retained lines of a file's text: upper-cased, blanks removed, kept
// when they begin "28" or "1F", at most 34.
QStringList addressLines(const QString& text);

// The boxes the retained lines fill: the first line the repeater's, whatever
// its family code, the next ones points 1, 2, … in order. A file written
// without the repeater's line therefore reads every point one slot up.
SerialSet serialsOfAddressLines(const QStringList& lines);

// The file's text: one line per non-empty serial (repeater first), each
// split into pairs joined by blanks.
QByteArray addressFileBytes(const SerialSet& serials);

struct FileResult {
    bool ok = false;
    QString message;
    QStringList lines;  // reading: the retained lines
};

FileResult readAddressFile(const QString& path);
// Creates the folder when missing and writes the file whole through the
// station's writer (core::files::writeOwnFile: a link at the name replaced,
// never written through); refuses when every serial is empty or the name
// bears one of the station's files (the old file stays).
FileResult writeAddressFile(const QString& path, const SerialSet& serials);

}  // namespace config::splitters
