// What poppler's tools read back from a report's PDF: pdftotext -layout's
// text, pdfinfo's page facts.
#pragma once

#include <gtest/gtest.h>

#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include "print/engine/page_painter.h"

namespace reporttest {

// The standard output of `tool` on `args`; "" when it fails.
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
    return popplerOutput(QStringLiteral("pdftotext"),
                         {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
}

inline QString pdfText(const print::Document& doc) {
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("r.pdf"));
    EXPECT_EQ(print::writePdf(doc, pdf), QString());
    return pdfText(pdf);
}

}  // namespace reporttest
