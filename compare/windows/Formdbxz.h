// The comparison picker "请选择要比较的数据点": two frames of an editable
// year-month and time box each, 确定 and 取消. Its logic is PickerModel; the
// window mirrors it. Modal from the main window's menu, modeless from its
// comparison button and the silo display; 确定 (accepted) and 取消 unload it.
#pragma once

#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "compare/pick/picker_model.h"

namespace compare {

class Formdbxz : public QDialog {
    Q_OBJECT
public:
    explicit Formdbxz(QWidget* parent = nullptr);

    QLabel* Label1;
    QGroupBox* Frame1;
    QGroupBox* Frame2;
    QComboBox* Combo1;
    QComboBox* Combo2;
    QComboBox* Combo3;
    QComboBox* Combo4;
    QPushButton* Command1;  // 确定
    QPushButton* Command2;  // 取消

    PickerModel& model() { return model_; }

    void Form_Activate();
    void Combo1_Click();
    void Combo3_Click();
    void Command1_Click();
    void Command2_Click();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;  // the window manager's close: 取消

private:
    void showFrame(int frame);
    void takeTexts();

    PickerModel model_;
};

}  // namespace compare
