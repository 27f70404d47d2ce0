// The function-password window "输入密码". The caller sets PasswordTarget and
// shows it; the right password closes it and opens the function's window.
// Every one of the five functions asks its password.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <memory>

#include "core/dialogs/password_box.h"

namespace core::passwords {
class PassTable;
}

namespace core {

class passfrm : public QDialog {
    Q_OBJECT
public:
    explicit passfrm(QWidget* parent = nullptr);
    ~passfrm() override;

    QLabel* Label1;  // "请输入密码"
    PasswordBox* Text1;
    QPushButton* Command1;  // "确定"
    QPushButton* Command2;  // "取消"
    QPushButton* Command3;  // "修改密码"

    // The typed password (lower-cased as typed).
    QString typedPassword() const { return Text1->text(); }

    void Command1_Click();
    void Command3_Click();
    void done(int r) override;

private:
    void openTarget(int target);
    std::unique_ptr<passwords::PassTable> table_;
    QString openError_;
};

}  // namespace core
