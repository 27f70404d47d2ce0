// The preview window of a report layout: the pages of one load, titled with
// the layout's caption; the user pages, zooms and prints from it. It keeps
// its pages when the work tables change behind it.
#pragma once

#include <QPrintPreviewDialog>
#include <QPrinter>

#include "print/engine/page.h"

namespace print {

class ReportPreview : public QPrintPreviewDialog {
    Q_OBJECT
public:
    explicit ReportPreview(Document doc, QWidget* parent = nullptr);
    ~ReportPreview() override;

    const Document& document() const { return doc_; }

private:
    void paintPages(QPrinter* printer);

    Document doc_;
};

}  // namespace print
