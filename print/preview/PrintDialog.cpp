#include "print/preview/PrintDialog.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QLineEdit>
#include <utility>

#include "platform/dialogs.h"

namespace print {

PrintDialog::PrintDialog(QPrinter* printer, Refusal refusal, QWidget* parent)
    : QPrintDialog(printer, parent), refusal_(std::move(refusal)) {
    // Qt checks the fields (and opens the file) when its buttons accept:
    // the station's check comes first, Qt's only after it lets the name pass.
    auto* buttons = findChild<QDialogButtonBox*>();
    if (buttons && disconnect(buttons, SIGNAL(accepted()), this, SLOT(_q_checkFields())))
        connect(buttons, &QDialogButtonBox::accepted, this, &PrintDialog::checkFirst);
}

void PrintDialog::checkFirst() {
    // The file name field is enabled when printing to a file.
    const auto* field = findChild<QLineEdit*>(QStringLiteral("filename"));
    if (field && field->isEnabled()) {
        QString file = field->text();
        if (QDir::isRelativePath(file)) file = QDir::home().filePath(file);  // as Qt takes it
        const QString refused = refusal_(file);
        if (!refused.isEmpty()) {
            platform::msgBox(refused);
            return;
        }
    }
    QMetaObject::invokeMethod(this, "_q_checkFields");
}

}  // namespace print
