// A finished document shown inside a report window: the page preview with
// its own commands (previous and next page, zoom in and out, print). Print
// goes through the print operation, so the PDF folder applies here too.
#pragma once

#include <QAction>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QWidget>
#include <memory>

#include "print/engine/page.h"

namespace print {

class PreviewPane : public QWidget {
    Q_OBJECT
public:
    explicit PreviewPane(QWidget* parent = nullptr);
    ~PreviewPane() override;

    // Shows `doc` (replacing what was shown) from its first page.
    void setDocument(Document doc);
    const Document& document() const { return doc_; }

    QPrintPreviewWidget* view() const { return view_; }
    QAction *previousPage, *nextPage, *zoomIn, *zoomOut, *print;

    // The print command: every page with no dialog; a failure is told.
    void printDocument();

private:
    void paintPages(QPrinter* printer);

    Document doc_;
    std::unique_ptr<QPrinter> printer_;
    QPrintPreviewWidget* view_;
};

}  // namespace print
