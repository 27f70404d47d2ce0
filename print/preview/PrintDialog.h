// Qt's printer dialog with one check of the station's before Qt's own. Qt
// checks a print to file's name by opening it (creating a file that is not
// there, holding one that is while it asks whether to replace it, which
// drops every lock this process holds on that file): a name refused here is
// told and the dialog stays open, nothing opened or created.
#pragma once

#include <QPrintDialog>
#include <QString>
#include <functional>

namespace print {

class PrintDialog : public QPrintDialog {
    Q_OBJECT
public:
    // Why the file may not be written, "" when it may.
    using Refusal = std::function<QString(const QString& file)>;

    PrintDialog(QPrinter* printer, Refusal refusal, QWidget* parent = nullptr);

private:
    void checkFirst();

    Refusal refusal_;
};

}  // namespace print
