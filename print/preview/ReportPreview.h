// The preview window of a report layout: the pages of one load, titled with
// the layout's caption; the user pages, zooms and prints from it. It keeps
// its pages when the work tables change behind it. Its print command opens
// the station's printer dialog (print::PrintDialog), which refuses the
// station's own files before Qt's dialog opens the name. A print to file
// writes the PDF as every PDF is written (print::writePdf, the name taken
// once, never over the station's own files); one that cannot be written is
// told and the preview stays open.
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

public slots:
    void accept() override;

private:
    void printWithDialog();
    void paintPages(QPrinter* printer);

    Document doc_;
    bool printFailed_ = false;  // the last print to file was not written
};

}  // namespace print
