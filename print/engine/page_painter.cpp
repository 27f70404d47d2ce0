/*
 * Paints a finished Document onto a paged device and writes it as a PDF. paintDocument sets a
 * margin-free A4 layout and hands each page to paintPage, which scales twips to device dots and
 * draws the items. writePdf renders into memory and then writes the bytes whole to a bound target,
 * and pdfNotWritten turns a failure into the keeper's message.
 */
#include "print/engine/page_painter.h"

#include <QBuffer>
#include <QDir>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>

#include "platform/whole_file.h"
#include "print/engine/fitted_text.h"

namespace print {

QPageLayout::Orientation pageOrientation(const Document& doc) {
    // A square paper counts as portrait.
    return doc.paper.width() > doc.paper.height() ? QPageLayout::Landscape : QPageLayout::Portrait;
}

void paintPage(QPainter& painter, const Page& page, double dotsPerInch) {
    painter.save();
    // Twips are 1440 to the inch, so at 1200 dpi one twip is 1200/1440 of a dot.
    painter.scale(dotsPerInch / 1440.0, dotsPerInch / 1440.0);
    for (const PageItem& it : page.items) {
        QPen pen(Qt::black);
        // The pen width is in twips, scaled with the painter.
        pen.setWidth(qMax(1, it.penTwips));
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        switch (it.kind) {
            case ItemKind::Text: {
                if (it.text.isEmpty()) break;
                // fitText keeps room for kTextInsetTwips on either side, and the rect drawn into
                // below is inset by the same amount.
                const FittedText fitted = fitText(it.font, it.text, it.rect.size(), it.wrap);
                painter.setFont(fitted.font);
                // Text inside its box keeps a small inset from frame lines.
                painter.drawText(it.rect.adjusted(kTextInsetTwips, 0, -kTextInsetTwips, 0),
                                 it.align, fitted.text);
                break;
            }
            case ItemKind::Line:
                painter.drawLine(it.rect.topLeft(), it.rect.bottomRight());
                break;
            case ItemKind::Box:
                painter.drawRect(it.rect);
                break;
            case ItemKind::Picture:
                if (!it.picture.isNull()) painter.drawImage(it.rect, it.picture);
                break;
        }
    }
    painter.restore();
}

bool paintDocument(const Document& doc, QPagedPaintDevice& device, int dotsPerInch) {
    // The paper is A4 whatever doc.paper's size, with only its orientation taken from it; zero
    // margins make painted twips count from the paper's corner.
    device.setPageLayout(
        QPageLayout(QPageSize(QPageSize::A4), pageOrientation(doc), QMarginsF(0, 0, 0, 0)));
    QPainter painter;
    if (!painter.begin(&device)) return false;
    for (size_t i = 0; i < doc.pages.size(); ++i) {
        // A new page is started only between pages, so no blank page follows the last one.
        if (i > 0) device.newPage();
        paintPage(painter, doc.pages[i], dotsPerInch);
    }
    painter.end();
    return true;
}

QString writePdf(const Document& doc, const platform::BoundTarget& target,
                 const platform::EntryGuard& guard, platform::WholeFileFailure* failed) {
    // Made whole in memory first, so that a write failing part-way (a full
    // disk) leaves no cut file behind, nor a file that was there changed.
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&pdf);
        writer.setResolution(1200);
        writer.setTitle(doc.caption);
        writer.setCreator(QStringLiteral("orva"));
        // The writer's own resolution is passed, so the painter's scale matches its dots. When
        // painting fails, the target is never touched.
        if (!paintDocument(doc, writer, writer.resolution()))
            return QStringLiteral("无法写入文件 %1").arg(QDir::toNativeSeparators(target.path()));
    }
    platform::WholeFileFailure failure;
    // An empty message means the bytes now lie under the target's name.
    if (platform::writeWholeFile(target, pdf.data(), &failure, guard)) return QString();
    // `failed` is optional and is filled only on a failure.
    if (failed) *failed = failure;
    return pdfNotWritten(target.path(), failure);
}

QString writePdf(const Document& doc, const QString& path) {
    platform::WholeFileFailure failure;
    // Binds a name the keeper gave, and an invalid target reports why without painting anything.
    const platform::BoundTarget target(path, &failure);
    if (!target.valid()) return pdfNotWritten(path, failure);
    return writePdf(doc, target);
}

QString pdfNotWritten(const QString& path, const platform::WholeFileFailure& failure) {
    // A check's refusal is already a whole message and is shown as it is; any other failure is
    // reported with the native path and its cause.
    if (failure.refused) return failure.cause;
    return QStringLiteral("无法写入文件 %1：%2").arg(QDir::toNativeSeparators(path), failure.cause);
}

}  // namespace print
