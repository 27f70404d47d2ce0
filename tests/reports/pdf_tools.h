// What poppler's tools read from a PDF the reports wrote.
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

namespace reporttest {

// The standard output of `tool` (pdfinfo, pdftotext) on `args`; "" when it fails.
inline QString popplerOutput(const QString& tool, const QStringList& args) {
    QProcess p;
    p.start(tool, args);
    if (!p.waitForFinished()) return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}
inline QString pdfInfo(const QString& pdf) {
    return popplerOutput(QStringLiteral("pdfinfo"), {pdf});
}
inline QString pdfText(const QString& pdf) {
    return popplerOutput(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
}

}  // namespace reporttest
