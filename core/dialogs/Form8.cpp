/*
 * Builds the password-change dialog in twips, runs it modally through SetPass and hands the new
 * password back through the passwordAccepted signal. Command1_Click asks judgeChange for a verdict
 * on the stored digest and the three boxes, and only Accepted emits the signal and unloads the
 * dialog. The dialog deletes itself once closed, so SetPass keeps its answer in a local.
 */
#include "core/dialogs/Form8.h"

#include <QPointer>

#include "core/passwords/function_passwords.h"
#include "core/windows/form_activation.h"
#include "core/windows/twips_builders.h"
#include "core/windows/window_decorations.h"
#include "core/windows/window_slot.h"
#include "platform/dialogs.h"
#include "platform/twips.h"

namespace core {

namespace twips = windows::twips;
namespace pw = core::passwords;

Form8::Form8(QWidget* parent) : QDialog(parent) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("密码修改"));
    twips::fixedSize(this, 4500, 2900);
    windows::setDecorations(this, windows::kDialogDecorations);
    const char* captions[] = {"旧密码", "新密码", "确认密码"};
    // Pointers to the member pointers let one loop create all three boxes, 540 twips apart: tops
    // 260, 800 and 1340, beside labels at 300, 840 and 1380.
    PasswordBox** boxes[] = {&Text1, &Text2, &Text3};
    for (int i = 0; i < 3; ++i) {
        twips::label(this, QString::fromUtf8(captions[i]), 360, 300 + i * 540, 1000, 300);
        *boxes[i] = new PasswordBox(this);
        twips::place(*boxes[i], 1440, 260 + i * 540, 2640, 360);
    }
    Command1 = twips::button(this, QStringLiteral("确定"), 840, 2040, 1200, 420);
    Command1->setDefault(true);
    Command2 = twips::button(this, QStringLiteral("取消"), 2520, 2040, 1200, 420);
    connect(Command1, &QPushButton::clicked, this, &Form8::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, [this] { windows::unloadForm(this); });
    windows::trackForm(this);
}

std::optional<QString> Form8::SetPass(const QByteArray& stored) {
    // The dialog unloads itself and may be gone when exec() returns, so the
    // answer is kept here, not in the dialog.
    std::optional<QString> result;
    stored_ = stored;
    QPointer<Form8> self(this);
    auto c =
        connect(this, &Form8::passwordAccepted, this, [&result](const QString& p) { result = p; });
    exec();
    // When the dialog is still alive, the connection is dropped so a later emit cannot reach the
    // local once this call has returned.
    if (self) disconnect(c);
    return result;
}

void Form8::Command1_Click() {
    switch (pw::judgeChange(stored_, Text1->text(), Text2->text(), Text3->text())) {
        case pw::ChangeVerdict::Incomplete:
            // An incomplete entry leaves the dialog open without a message.
            return;
        case pw::ChangeVerdict::WrongOld:
            platform::msgBox(QStringLiteral("请检查你的旧密码是否正确!"));
            return;
        case pw::ChangeVerdict::ConfirmDiffers:
            platform::msgBox(QStringLiteral("确认密码错误!"));
            return;
        case pw::ChangeVerdict::Accepted:
            // The signal is emitted before the unload, so SetPass already holds the password when
            // exec() returns.
            emit passwordAccepted(Text2->text());
            windows::unloadForm(this);
            return;
    }
}

void Form8::done(int r) {
    setProperty(windows::kUnloadedProperty, true);
    // deleteLater defers the deletion to the event loop, so exec() can still return before the
    // object goes away.
    deleteLater();
    QDialog::done(r);
}

}  // namespace core
