// Names of the PDF files a print job writes into the PDF folder.
#pragma once

#include <QDateTime>
#include <QString>

namespace print {

// A file name part from outside text (a storehouse name): path separators,
// characters no file system takes and control characters become "_";
// leading dots go. Never empty.
QString safeFileNamePart(const QString& text);

// "<layout>[-<house>]-yyyyMMdd-hhmmss[-n].pdf" inside `folder`, n counting up
// while anything bears the name (a link whose target is gone included); a
// storehouse name too long for the file system's 255 bytes is shortened,
// whole characters only. "" when the result would not lie in the folder.
QString pdfJobPath(const QString& folder, const QString& layoutName, const QString& houseName,
                   const QDateTime& when);

}  // namespace print
