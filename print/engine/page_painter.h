// Paints the pages of a document on any paint device: the preview's and the
// printer's QPrinter or a QPdfWriter. The painter's coordinates are twips of
// the paper, scaled to the device's resolution.
#pragma once

#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QString>

#include "platform/whole_file.h"
#include "print/engine/page.h"

namespace print {

// Landscape when the document's paper is wider than high.
QPageLayout::Orientation pageOrientation(const Document& doc);

// Paints one page; `dotsPerInch` is the device's resolution, (0, 0) its paper corner.
void paintPage(QPainter& painter, const Page& page, double dotsPerInch);

// Paints every page on a paged device (A4 in the document's orientation, no
// margins: the layouts place their own). False when the painter cannot start on the device.
bool paintDocument(const Document& doc, QPagedPaintDevice& device, int dotsPerInch);

// Writes the document as a PDF at `target`, whole or not at all
// (platform::writeWholeFile), `guard` judging the entry before the rename;
// "" on success, else the reason, naming the file (the check's refusal as it
// words it), and the writer's failure in `failure` when given.
QString writePdf(const Document& doc, const platform::BoundTarget& target,
                 const platform::EntryGuard& guard = {},
                 platform::WholeFileFailure* failure = nullptr);

// The same at `path` as the system takes it, unchecked: for a file of a
// program's own making where no station file can be (a test's, a
// benchmark's). The station's own writes bind their name and give the
// station's check (print::writeJobPdf, the preview's print to file).
QString writePdf(const Document& doc, const QString& path);

// Why a PDF was not written at `path`, naming the file: "无法写入文件 …：cause",
// or a check's refusal as it words it.
QString pdfNotWritten(const QString& path, const platform::WholeFileFailure& failure);

}  // namespace print
