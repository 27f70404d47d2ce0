// A report document as pdftotext -layout reads it back from its PDF.
#pragma once

#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>

#include "reports/engine/page_painter.h"

namespace reporttest {

inline QString pdfText(const reports::Document& doc) {
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("r.pdf"));
    EXPECT_EQ(reports::writePdf(doc, pdf), QString());
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished();
    return QString::fromUtf8(p.readAllStandardOutput());
}

}  // namespace reporttest
