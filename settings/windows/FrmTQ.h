// The weather and operator window "天气情况": six weather options, the
// operator's name and the pictured 确定 and 取消 buttons.
#pragma once

#include <QButtonGroup>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QRadioButton>
#include <vector>

#include "core/windows/image_widgets.h"

namespace settings {

class FrmTQ : public QDialog {
    Q_OBJECT
public:
    explicit FrmTQ(QWidget* parent = nullptr);  // the load steps

    QGroupBox* Frame1;
    std::vector<QRadioButton*> Option1;  // 0 晴 … 5 雪
    QButtonGroup* weatherGroup;
    QComboBox* Combo1;                   // 检测人, typed freely
    core::windows::ImageButton* Image1;  // 确定
    core::windows::ImageButton* Image2;  // 取消

    void Image1_Click();
    void Image2_Click();
};

}  // namespace settings
