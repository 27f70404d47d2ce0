// Qt's printer dialog, whose check of a print to file's name is the
// station's. Qt checks the name by opening it (creating a file that is not
// there, holding one that is while it asks whether to replace it, which
// drops every lock this process holds on that file), and the printer then
// opens the name once more. Here "打印" binds the name once
// (print/preview/print_to_file.h), judges that binding (a folder, a file
// that may not be written, the caller's refusal: told, the dialog stays
// open; a file there: asked, only "是" goes on), and keeps it for the write:
// nothing is opened or created under the name by the dialog.
#pragma once

#include <QPrintDialog>
#include <QString>
#include <functional>
#include <memory>

#include "platform/whole_file.h"
#include "print/preview/print_to_file.h"

namespace print {

class PrintDialog : public QPrintDialog {
    Q_OBJECT
public:
    PrintDialog(QPrinter* printer, PrintFileRefusal refusal, QWidget* parent = nullptr);

    // The name of the print to file as it was bound and judged when the
    // dialog was accepted; null when it prints to a printer. The PDF is
    // written there, never at the name taken again.
    std::unique_ptr<platform::BoundTarget> takeTarget() { return std::move(target_); }

    // Runs once the name is judged, before the dialog accepts: where the
    // tests change what lies under the name.
    void setMeanwhile(std::function<void()> meanwhile) { meanwhile_ = std::move(meanwhile); }

private:
    void checkFirst();

    PrintFileRefusal refusal_;
    std::unique_ptr<platform::BoundTarget> target_;
    std::function<void()> meanwhile_;
};

}  // namespace print
