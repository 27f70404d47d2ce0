// The preview window of a report layout: the pages of one load, titled with
// the layout's caption; the user pages, zooms and prints from it. It keeps
// its pages when the work tables change behind it. Its print command opens
// the station's printer dialog (print::PrintDialog), which binds a print to
// file's name once and refuses the station's own files on that binding,
// nothing opened. The PDF is written as every PDF is written
// (print::writePdf, never over the station's own files) at the name as the
// dialog bound it; one that cannot be written is told and the preview stays
// open.
#pragma once

#include <QPrintPreviewDialog>
#include <QPrinter>
#include <memory>

#include "platform/whole_file.h"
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
    // The print to file's name as the printer dialog bound it, while printing.
    std::unique_ptr<platform::BoundTarget> chosen_;
};

}  // namespace print
