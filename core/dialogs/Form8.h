// "密码修改": old, new and confirming password. The old one is checked
// against the stored digest; the dialog hands back the new password.
#pragma once

#include <QByteArray>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <optional>

#include "core/dialogs/password_box.h"

namespace core {

class Form8 : public QDialog {
    Q_OBJECT
public:
    explicit Form8(QWidget* parent = nullptr);

    PasswordBox* Text1;     // "旧密码"
    PasswordBox* Text2;     // "新密码"
    PasswordBox* Text3;     // "确认密码"
    QPushButton* Command1;  // "确定"
    QPushButton* Command2;  // "取消"

    // Shows the dialog modally for the password whose digest is `stored`;
    // the new password when the keeper confirmed one, nothing when cancelled.
    std::optional<QString> SetPass(const QByteArray& stored);

    void Command1_Click();
    void done(int r) override;

signals:
    void passwordAccepted(const QString& password);

private:
    QByteArray stored_;
};

}  // namespace core
