#include "print/preview/PrintDialog.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <utility>

#include "platform/dialogs.h"

namespace print {

PrintDialog::PrintDialog(QPrinter* printer, PrintFileRefusal refusal, QWidget* parent)
    : QPrintDialog(printer, parent), refusal_(std::move(refusal)) {
    // Qt checks the fields (and opens the file) when its buttons accept; the
    // slot is Qt 6.4's private one: the station's check takes its place, and
    // the printer dialog tests fail should a later Qt name it otherwise.
    auto* buttons = findChild<QDialogButtonBox*>();
    if (buttons && disconnect(buttons, SIGNAL(accepted()), this, SLOT(_q_checkFields())))
        connect(buttons, &QDialogButtonBox::accepted, this, &PrintDialog::checkFirst);
}

void PrintDialog::checkFirst() {
    target_.reset();
    // The file name field is enabled when printing to a file.
    auto* field = findChild<QLineEdit*>(QStringLiteral("filename"));
    const bool toFile = field && field->isEnabled();
    if (toFile) {
        PrintFileCheck check = checkPrintFile(field->text(), refusal_);
        if (!check.refusal.isEmpty()) {
            platform::msgBox(check.refusal, platform::MsgButtons::Ok, windowTitle(),
                             platform::MsgIcon::Warning);
            return;
        }
        // A box ended other than by "是" (the station stopping) is no answer.
        if (!check.question.isEmpty() &&
            platform::msgBox(check.question, platform::MsgButtons::YesNo, windowTitle(),
                             platform::MsgIcon::Question) != platform::MsgResult::Yes)
            return;
        target_ = std::move(check.target);
    }
    if (meanwhile_) meanwhile_();
    // Qt's remaining checks (its printer options) and its accept, which sets
    // the printer up; the name field out of their reach, so Qt does not open
    // the name. Qt's accept reads the name whatever the field's state.
    if (toFile) field->setEnabled(false);
    QMetaObject::invokeMethod(this, "_q_checkFields");
    if (toFile) field->setEnabled(true);
}

}  // namespace print
