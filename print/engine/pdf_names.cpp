#include "print/engine/pdf_names.h"

#include <QDir>
#include <QFile>

#include "platform/db/database_files.h"

namespace print {

namespace {

// The longest file name the file systems take, in bytes.
constexpr int kNameMaxBytes = 255;

int bytesOf(const QString& text) {
    return int(QFile::encodeName(text).size());
}

// `text` cut at its end to at most `maxBytes` in the file system's encoding,
// whole characters only.
QString fitBytes(const QString& text, int maxBytes) {
    QString out = text;
    while (!out.isEmpty() && bytesOf(out) > maxBytes) {
        const bool pair = out.size() >= 2 && out.back().isLowSurrogate() &&
                          out.at(out.size() - 2).isHighSurrogate();
        out.chop(pair ? 2 : 1);
    }
    return out;
}

// "<layout>[-<house>]<tail>" within the name limit: the storehouse's part
// gives way first, then the layout's; the tail (time, counter) stays whole.
QString fittedName(const QString& layout, const QString& house, const QString& tail) {
    const int room = kNameMaxBytes - bytesOf(tail);
    QString name = fitBytes(layout, room);
    const QString housePart = fitBytes(house, room - bytesOf(name) - 1);
    if (!housePart.isEmpty()) name += QLatin1Char('-') + housePart;
    return name + tail;
}

}  // namespace

QString safeFileNamePart(const QString& text) {
    QString out;
    for (const QChar c : text) {
        if (c.unicode() < 0x20 || QStringLiteral("/\\:*?\"<>|").contains(c))
            out += QLatin1Char('_');
        else
            out += c;
    }
    while (out.startsWith(QLatin1Char('.'))) out.remove(0, 1);
    out = out.trimmed();
    return out.isEmpty() ? QStringLiteral("_") : out;
}

QString pdfJobPath(const QString& folder, const QString& layoutName, const QString& houseName,
                   const QDateTime& when) {
    const QDir dir(folder);
    const QString layout = safeFileNamePart(layoutName);
    const QString house = houseName.isEmpty() ? QString() : safeFileNamePart(houseName);
    const QString stamp = when.toString(QStringLiteral("yyyyMMdd-hhmmss"));
    QString path;
    for (int n = 1;; ++n) {
        const QString tail = QLatin1Char('-') + stamp +
                             (n > 1 ? QStringLiteral("-%1").arg(n) : QString()) +
                             QStringLiteral(".pdf");
        path = dir.absoluteFilePath(fittedName(layout, house, tail));
        // Anything bearing the name takes it: a link whose target is gone
        // would carry the file out of the folder.
        if (db::lookAt(path, db::Links::NotFollowed).kind == db::PathKind::Missing) break;
    }
    const QString root = QDir::cleanPath(dir.absolutePath()) + QLatin1Char('/');
    return QDir::cleanPath(path).startsWith(root) ? path : QString();
}

}  // namespace print
