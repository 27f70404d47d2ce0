#include "print/engine/pdf_names.h"

#include <QDir>
#include <QFileInfo>

namespace print {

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
    QString base = safeFileNamePart(layoutName);
    if (!houseName.isEmpty()) base += QLatin1Char('-') + safeFileNamePart(houseName);
    base += QLatin1Char('-') + when.toString(QStringLiteral("yyyyMMdd-hhmmss"));
    QString path = dir.absoluteFilePath(base + QStringLiteral(".pdf"));
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = dir.absoluteFilePath(QStringLiteral("%1-%2.pdf").arg(base).arg(n));
    const QString root = QDir::cleanPath(dir.absolutePath()) + QLatin1Char('/');
    return QDir::cleanPath(path).startsWith(root) ? path : QString();
}

}  // namespace print
